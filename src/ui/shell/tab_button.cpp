/*
 * A tab-bar button that runs a stored callback on click and mirrors its selection both in
 * UnderlinedTab and in a dynamic "selected" property.
 */
#include "ui/shell/tab_button.h"

#include <utility>

namespace penwick {

AppShell::TabButton::TabButton(char16_t icon, const QString& label, std::function<void()> onTap, QWidget* parent)
    : UnderlinedTab(icon, label, AppShell::kTabBarHeight, parent)
{
    setObjectName(QStringLiteral("tabButton"));
    setProperty("selected", false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // onTap is moved into the lambda; an empty function is skipped rather than called.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

void AppShell::TabButton::setSelected(bool selected)
{
    setProperty("selected", selected);
    UnderlinedTab::setSelected(selected);
}

} // namespace penwick
