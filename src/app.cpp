/*
 * Sets up the application root: the constructor applies the theme built from the scope's theme
 * state at once, then hands every later change to applyThemeState. That method reads the look now
 * on screen, stops any running blend, switches the font family and starts a 0-to-1 animation. Each
 * animation tick calls showLook with transition_ sampled at that point. transition_ and
 * themeChange_ are the state these steps share.
 */
#include "app.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_notifier.h"
#include "providers/app_scope.h"
#include "ui/shell/app_shell.h"
#include "ui/theme/current_theme.h"

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace penwick {

PenwickApp::PenwickApp(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("penwickApp"));
    setWindowTitle(QStringLiteral("Penwick"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setAutoFillBackground(true);  // the window background, from the palette's Window colour

    themeChange_ = new QVariantAnimation(this);
    themeChange_->setDuration(kThemeChangeMs);
    themeChange_->setStartValue(0.0);
    themeChange_->setEndValue(1.0);
    // transition_ is empty until the first change, so ticks do nothing before then.
    connect(themeChange_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        if (transition_)
            showLook(transition_->at(t.toDouble()));
    });

    // The first theme goes on screen with its own role colours, font family and palette, with no
    // animation.
    const AppTheme theme = AppTheme::buildTheme(scope_.theme().state());
    CurrentTheme::instance().show(theme, theme.extension());
    QFont font = QApplication::font();
    font.setFamily(theme.fontFamily());
    QApplication::setFont(font);
    QApplication::setPalette(theme.palette());
    connect(&scope_.theme(), &NotifierBase::changed, this, &PenwickApp::applyThemeState);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    shell_ = new AppShell(scope_, this);
    layout->addWidget(shell_);
}

void PenwickApp::settleUnsavedEdits() { shell_->settleUnsavedEdits(); }

void PenwickApp::applyThemeState()
{
    const AppTheme target = AppTheme::buildTheme(scope_.theme().state());
    CurrentTheme& current = CurrentTheme::instance();
    // From whatever is on screen, which is part of the way to the last theme while a change
    // is still running.
    const ThemeLook from{current.roles(), QApplication::palette()};
    // from was read before stopping, so a change arriving at t = 0.4 starts the new blend from the
    // 40% look rather than jumping.
    themeChange_->stop();

    // The font family is not blended; it switches before the blend and is only set when it
    // differs.
    if (QApplication::font().family() != target.fontFamily()) {
        QFont font = QApplication::font();
        font.setFamily(target.fontFamily());
        QApplication::setFont(font);
    }
    transition_.emplace(from, ThemeLook{target.extension(), target.palette()});
    // CurrentTheme takes the target theme now but keeps the on-screen roles, because showLook
    // reuses CurrentTheme's theme and only swaps the roles on each tick.
    current.show(target, from.roles);
    themeChange_->start();
}

void PenwickApp::showLook(const ThemeLook& look)
{
    QApplication::setPalette(look.palette);
    // Only the roles change here; the theme stays the target set by applyThemeState.
    CurrentTheme::instance().show(CurrentTheme::instance().theme(), look.roles);
}

} // namespace penwick
