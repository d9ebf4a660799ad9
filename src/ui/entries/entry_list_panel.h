#pragma once
// EntryListPanel: the second panel of the main window: the entries of the selected journal with
// the sort menu, the pinned and bookmarked filters and a new-entry button, and a mode for
// picking several entries and deleting them together.

#include "models/entry.h"
#include "ui/kit/card_list_body.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace penwick {

class AppScope;
class EntryCard;
class EntryListState;
class FlatButton;
class ThemedLabel;

// Contract: 300 px wide on the background colour; holds no state of its own and renders the
// journal list state (for the selected journal) and the entry list state whenever either
// changes, forwarding every action to the entry list's notifier.
//
// Without a selected journal it shows only "Select a journal". Otherwise, top to bottom: a
// header (the journal's title, the new-entry button and the sort and filter row; or, while
// picking entries, cancel, the number picked, "Select All" and delete) over a border line; the
// body (a spinner while loading, the empty note when no entry is shown, else the shown
// entries as cards, or as selection rows while picking); and over a border line the footer
// counting what is shown ("1 entry", "3 entries") or picked ("1 of 3 selected").
//
// The list is rebuilt only when what it shows changes, and its cards and rows are reused
// from one rebuild to the next, so long journals stay quick. A new entry is made through the
// scope's EntryOpener; a failure of a forwarded action (a store error) goes to the shell's
// message bar (UserMessageNotifier), and the list then shows the state as it is.
class EntryListPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    explicit EntryListPanel(AppScope& scope, QWidget* parent = nullptr);
    ~EntryListPanel() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class SortFilterRow;
    class FilterChip;
    class SelectionRow;
    class BulkDeleteDialog;

    // What the list showed last, to skip rebuilding when nothing it shows has changed.
    struct ListKey {
        QList<JournalEntry> shown;
        std::optional<QString> selectedEntryId;
        bool multiSelect = false;
        QStringList picked;

        friend bool operator==(const ListKey&, const ListKey&) = default;
    };

    QWidget* buildJournalPage();
    QWidget* buildNormalHeader();
    QWidget* buildMultiSelectHeader();
    QWidget* buildEmptyView();

    void refresh();
    void renderList(const QList<JournalEntry>& shown, const EntryListState& state);
    // Scrolls the card list so the selected entry's card is in view, once the cards are laid out.
    void revealSelectedCard();

    void createEntry();
    void confirmBulkDelete();

    AppScope& scope_;
    QStackedWidget* pages_ = nullptr;
    QWidget* noJournalPage_ = nullptr;
    QWidget* journalPage_ = nullptr;

    QWidget* normalHeader_ = nullptr;
    ThemedLabel* journalTitle_ = nullptr;
    SortFilterRow* sortFilterRow_ = nullptr;
    QWidget* multiSelectHeader_ = nullptr;
    ThemedLabel* pickedCount_ = nullptr;
    FlatButton* deleteButton_ = nullptr;

    CardListBody* body_ = nullptr;
    // The cards and the selection rows live in two columns of their own; switching modes swaps
    // which column the body shows instead of hiding and showing every entry.
    CardColumn<EntryCard>* cards_ = nullptr;
    CardColumn<SelectionRow>* rows_ = nullptr;
    std::optional<ListKey> shownList_;

    ThemedLabel* footer_ = nullptr;
};

} // namespace penwick
