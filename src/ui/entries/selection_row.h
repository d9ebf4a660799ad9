#pragma once
// One entry while the entry list picks entries for a bulk delete: a check box, a pin mark and
// the title.

#include "ui/entries/entry_list_panel.h"

#include <functional>

namespace penwick {

// Contract: draws, on the accent colour at 15 % opacity while picked, a check box (ticked and
// in the accent colour while picked, an empty muted box otherwise), a pin mark (accent) when
// the entry is pinned, and the title (13 points, medium weight, one line with an ellipsis).
// A click anywhere on the row, the check box included, runs onTap with the entry's id.
// Colours follow CurrentTheme.
class EntryListPanel::SelectionRow final : public QWidget {
public:
    SelectionRow(std::function<void(const QString&)> onTap, QWidget* parent = nullptr);

    // Shows entry; repaints only when what it shows changes.
    void setEntry(const JournalEntry& entry, bool picked);

    const QString& entryId() const { return entryId_; }
    bool isPicked() const { return picked_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont titleFont() const;

    std::function<void(const QString&)> onTap_;
    QString entryId_;
    QString title_;
    bool pinned_ = false;
    bool picked_ = false;
    bool pressed_ = false;
};

} // namespace penwick
