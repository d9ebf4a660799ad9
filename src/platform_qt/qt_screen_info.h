#pragma once
// QtScreenInfo: the primary screen as Qt sees it.

#include "core/platform/screen_info.h"

namespace penwick {

// Contract: answers from QGuiApplication's primary screen at the time of the call.
class QtScreenInfo final : public ScreenInfo {
public:
    // Throws penwick::Error when the application has no screen at all.
    QtScreenInfo();

    ScreenDescription primaryScreen() const override;
};

} // namespace penwick
