#pragma once
// One tab of the shell's tab bar: an icon and a label, underlined in the accent colour while
// its tab is selected.

#include "ui/kit/kit_button.h"
#include "ui/shell/app_shell.h"

#include <QString>

#include <functional>

namespace penwick {

// Contract: draws, with 16 px on either side, the icon (15 px) and after a 6 px gap the label
// (12 points, counted as logical pixels); under it a 2 px line in the accent colour while selected. Selected, icon and label
// are in the accent colour and the label is semi-bold; otherwise both are in the muted text
// colour at normal weight; a faint wash of text lies under the mouse. A click runs onTap. Colours follow CurrentTheme.
class AppShell::TabButton final : public KitButton {
public:
    TabButton(char16_t icon, const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    char16_t icon_;
    QString label_;
    bool selected_ = false;
};

} // namespace penwick
