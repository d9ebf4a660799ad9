#pragma once
// SubViewButton: one choice of the search tab's sub-view bar (Search, Calendar, Statistics): an
// icon and a label, underlined in the accent colour while its sub-view is shown.

#include "ui/kit/kit_button.h"

namespace penwick {

// Contract: kHeight high; 16 px on either side, the icon (15 px), a 6 px gap and the label
// (12 px). Selected: icon and label in the accent colour, the label semi-bold, a 2 px accent
// line at the bottom; otherwise both in the muted text colour at normal weight. A faint wash
// lies under the mouse. Emits clicked(). Colours follow CurrentTheme.
class SubViewButton final : public KitButton {
public:
    static constexpr int kHeight = 40;

    SubViewButton(char16_t icon, const QString& label, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    // Narrow shells may squeeze the bar: then the label is cut with an ellipsis.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    char16_t icon_;
    QString label_;
    bool selected_ = false;
};

} // namespace penwick
