#pragma once
// UnderlinedTab: a choice in a row of tabs (the shell's tab bar, a view's sub-view bar): an
// icon and a label, underlined in the accent colour while its tab is shown.

#include "ui/kit/kit_button.h"

#include <QString>

namespace penwick {

// Contract: height() high; 16 px on either side, the icon (15 px), a 6 px gap and the label
// (12 px). Selected: icon and label in the accent colour, the label semi-bold, a 2 px accent
// line at the bottom; otherwise both in the muted text colour at normal weight. A faint wash of
// text lies under the mouse. A row narrower than the labels may squeeze a tab down to its icon
// (minimumSizeHint); the label is then cut with an ellipsis. Never takes focus. Colours follow
// CurrentTheme.
class UnderlinedTab : public KitButton {
public:
    UnderlinedTab(char16_t icon, const QString& label, int height, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    char16_t icon_;
    QString label_;
    int height_;
    bool selected_ = false;
};

} // namespace penwick
