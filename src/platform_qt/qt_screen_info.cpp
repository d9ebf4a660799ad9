/*
 * Reports the primary screen's full geometry, available geometry and pixel ratio; it throws when
 * there is no graphical application or no primary screen.
 */
#include "platform_qt/qt_screen_info.h"

#include "core/error.h"

#include <QGuiApplication>
#include <QScreen>

namespace penwick {

namespace {

QScreen& primary()
{
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    if (!screen)
        throw Error(QStringLiteral("No screen is connected."));
    return *screen;
}

} // namespace

QtScreenInfo::QtScreenInfo()
{
    // Called only for its check, so a missing screen fails at construction; each primaryScreen
    // call checks again.
    primary();
}

ScreenDescription QtScreenInfo::primaryScreen() const
{
    QScreen& screen = primary();
    return {screen.geometry(), screen.availableGeometry(), screen.devicePixelRatio()};
}

} // namespace penwick
