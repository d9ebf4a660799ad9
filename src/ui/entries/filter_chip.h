#pragma once
// One icon toggle of the entry list's sort and filter row (the pinned or the bookmarked filter).

#include "ui/entries/entry_list_panel.h"
#include "ui/kit/kit_button.h"

namespace penwick {

// Contract: draws its icon (14 px) in the accent colour while on and the muted text colour
// while off, on a faint wash while on or under the mouse. It does not flip itself: a click (clicked()) asks for the change, and whoever
// owns the state answers with setOn. Colours follow CurrentTheme.
class EntryListPanel::FilterChip final : public KitButton {
public:
    FilterChip(char16_t icon, QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    bool on_ = false;
};

} // namespace penwick
