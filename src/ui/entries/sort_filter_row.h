#pragma once
// The entry list's sort and filter row: the sort button with its menu of five orders, then the
// pinned and bookmarked filter toggles.

#include "ui/entries/entry_list_panel.h"

class QMenu;

namespace penwick {

class EntryListNotifier;

// Contract: the sort button shows a sort icon and the current order's label (11 points, muted)
// and opens a menu, on the surface colour, of "Newest", "Oldest", "A-Z", "Z-A" and "Modified"
// in that order; choosing one calls setSortOrder. The pin and bookmark toggles call
// togglePinnedFilter and toggleBookmarkedFilter. showState() brings label and toggles up to a state.
class EntryListPanel::SortFilterRow final : public QWidget {
public:
    SortFilterRow(EntryListNotifier& entries, QWidget* parent = nullptr);

    void showState(const EntryListState& state);

private:
    void openMenu();

    EntryListNotifier& entries_;
    FlatButton* sortButton_ = nullptr;
    QMenu* menu_ = nullptr;
    FilterChip* pinnedFilter_ = nullptr;
    FilterChip* bookmarkedFilter_ = nullptr;
};

} // namespace penwick
