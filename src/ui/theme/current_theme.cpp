/*
 * Keeps the application's single theme holder as a child of the application object, found by type
 * among its direct children, and emits changed after each show().
 */
#include "ui/theme/current_theme.h"

#include "core/theme/theme_state.h"

#include <QCoreApplication>

namespace penwick {

CurrentTheme& CurrentTheme::instance()
{
    QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT_X(app, "CurrentTheme", "needs a running application");
    if (auto* existing = app->findChild<CurrentTheme*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    // Parented to the application, so it is deleted with it, and later calls find it through
    // findChild.
    return *new CurrentTheme(app);
}

QColor CurrentTheme::color(ColorRole role) { return instance().roles().color(role); }

CurrentTheme::CurrentTheme(QObject* parent)
    : QObject(parent), theme_(AppTheme::buildTheme(ThemeState())), roles_(theme_.extension())
{
}

void CurrentTheme::show(const AppTheme& target, const TesselThemeExtension& onScreen)
{
    theme_ = target;
    roles_ = onScreen;
    emit changed();
}

} // namespace penwick
