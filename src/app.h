#pragma once
// PenwickApp: the application root. It dresses the window in the user's theme, fading from
// one theme to the next when the choice changes, and shows the application shell.

#include "ui/theme/theme_transition.h"

#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace penwick {

class AppScope;
class AppShell;

// Contract: the one root view of the main window; its only child is the application shell.
// It watches the theme state of scope and applies the theme built from it to the whole
// application: the palette, the font family and the role colours of CurrentTheme. The first
// theme applies at once; every later change blends from the look on screen to the new one
// over kThemeChangeMs (the font family switches at the start). The locale is English (United
// States) and the title "Penwick".
class PenwickApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThemeChangeMs = 200;

    explicit PenwickApp(AppScope& scope, QWidget* parent = nullptr);

    // Before the window closes: the editor's unsaved edits are saved, or the user decides what
    // becomes of them when they cannot be.
    void settleUnsavedEdits();

private:
    void applyThemeState();
    void showLook(const ThemeLook& look);

    AppScope& scope_;
    AppShell* shell_ = nullptr;
    QVariantAnimation* themeChange_ = nullptr;
    std::optional<ThemeTransition> transition_;
};

} // namespace penwick
