#pragma once
// ScreenInfo: the screen the window opens on, in the window manager's units, for views that
// size themselves to it.

#include <QRect>

namespace penwick {

// One screen: its whole area, the part left free by panels and docks, and how many device
// pixels make one unit.
struct ScreenDescription {
    QRect geometry;
    QRect availableGeometry;
    double devicePixelRatio = 1.0;
};

// Contract: answers for the primary screen; throws penwick::Error when there is no screen.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;

    virtual ScreenDescription primaryScreen() const = 0;
};

} // namespace penwick
