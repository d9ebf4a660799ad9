#pragma once
// The shell's tab bar: the five tab buttons, then the application's version at the far right.

#include "ui/shell/app_shell.h"

#include <QList>

class QLabel;

namespace penwick {

class SelectedTabNotifier;

// Contract: 40 px high on the surface colour. The buttons, in tab order (Editor, Search,
// Mindmap, Prompts, Settings), show which tab the notifier has selected and select their own
// tab when clicked. After flexible space comes the version label "v1.0.2" in 10-point muted text,
// 12 px from the right edge. Points are logical pixels here, as on the desktop the design
// comes from. The bar asks for no width of its own: in a window too narrow for it, its end is
// cut off. Colours follow CurrentTheme.
class AppShell::TabBar final : public QWidget {
public:
    static constexpr const char* kVersionLabel = "v1.0.2";

    TabBar(SelectedTabNotifier& selectedTab, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelection();
    void showColours();

    SelectedTabNotifier& selectedTab_;
    QList<TabButton*> buttons_;
    QLabel* version_ = nullptr;
};

} // namespace penwick
