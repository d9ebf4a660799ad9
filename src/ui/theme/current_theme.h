#pragma once
// CurrentTheme: the look the window shows right now, where every view finds its role colours.
// The application root puts the theme here and, while a change animates, every blended step.

#include "core/theme/app_theme.h"
#include "core/theme/color_role.h"
#include "core/theme/tessel_theme_extension.h"

#include <QColor>
#include <QObject>

namespace penwick {

// Contract: one instance per application, created on first use as a child of the application
// object (which must exist) and showing the default theme until the root sets one. theme() is
// the theme being shown, or being moved to while a change animates; roles() are the colours on
// screen at this moment. changed() follows every show(), so a view that draws with the roles
// repaints on it (the application palette changes at the same moments).
class CurrentTheme final : public QObject {
    Q_OBJECT
public:
    static CurrentTheme& instance();

    // The colour of role on screen now: instance().roles().color(role).
    static QColor color(ColorRole role);

    const AppTheme& theme() const { return theme_; }
    const TesselThemeExtension& roles() const { return roles_; }

    // Shows onScreen as the role colours, on the way to (or at) target.
    void show(const AppTheme& target, const TesselThemeExtension& onScreen);

signals:
    void changed();

private:
    explicit CurrentTheme(QObject* parent);

    AppTheme theme_;
    TesselThemeExtension roles_;
};

} // namespace penwick
