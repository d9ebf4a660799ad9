#pragma once
// One icon toggle of the entry list's sort and filter row (the pinned or the bookmarked filter).

#include "ui/entries/entry_list_panel.h"

#include <QAbstractButton>

namespace penwick {

// Contract: draws its icon (14 px) in the accent colour while on and the muted text colour
// while off. It does not flip itself: a click (clicked()) asks for the change, and whoever
// owns the state answers with setOn. Colours follow CurrentTheme.
class EntryListPanel::FilterChip final : public QAbstractButton {
public:
    FilterChip(char16_t icon, QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    char16_t icon_;
    bool on_ = false;
    bool hovered_ = false;
};

} // namespace penwick
