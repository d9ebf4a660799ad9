#pragma once
// SearchFilterChip: a pill with a label that shows whether what it stands for is on: the filter
// chips of the search view and the selectable tags of the tag picker.

#include "ui/kit/kit_button.h"

namespace penwick {

// Contract: active, the label is in the accent colour on the accent at 15 % with an accent
// outline and a check mark after it; inactive, in the text colour on the surface colour with a
// border-colour outline. It does not flip itself: a click (clicked()) asks, and the owner
// answers with setActive. Colours follow CurrentTheme.
class SearchFilterChip final : public KitButton {
public:
    explicit SearchFilterChip(const QString& label, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    bool isActive() const { return active_; }
    void setActive(bool active);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
    bool active_ = false;
};

} // namespace penwick
