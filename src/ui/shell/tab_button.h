#pragma once
// One tab of the shell's tab bar: the kit's underlined tab at the bar's height, which runs the
// tab bar's action when clicked.

#include "ui/kit/underlined_tab.h"
#include "ui/shell/app_shell.h"

#include <QString>

#include <functional>

namespace penwick {

// Contract: an UnderlinedTab of AppShell::kTabBarHeight that never shrinks below its label,
// named "tabButton" with a "selected" property that follows setSelected; a click runs onTap.
class AppShell::TabButton final : public UnderlinedTab {
public:
    TabButton(char16_t icon, const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace penwick
