#pragma once
// SearchView: the search sub-view of the search tab: the query field, the filter chips, the
// status line and the body (a hint, a spinner, "No results" or the ranked result list), with the
// recent-searches card over it while the empty field has the focus.

#include <QModelIndex>
#include <QWidget>

class QLabel;
class QListView;
class QStackedWidget;

namespace penwick {

class AppScope;
class FlatButton;
class QueryField;
class RecentSearchesCard;
class SearchFilterChip;
class SearchNotifier;
class SearchResultModel;
class ThemedLabel;

// Contract: renders search's state and the scope's journals and tags on every change of them,
// and changes nothing but the search state, except that opening a result goes through the
// scope's EntryOpener (journal selected, entries listed, entry selected, Editor tab shown).
//
// The query field owns its text: every edit by the user calls search with the whole text; the
// view changes the text itself only for the clear button, Escape and a picked recent search.
// The recent-searches card is open while the show-history flag is set and there is history: a
// user edit sets the flag to "the text is empty and the field has the focus", a change of focus
// to "the field has the focus and is empty"; the clear button, Escape, a picked search and
// "Clear" close it. From the field Up and Down move through the results and Enter opens the
// current one; a click on a result opens it, as does Enter in the list.
class SearchView final : public QWidget {
    Q_OBJECT
public:
    // search and scope must outlive the view.
    SearchView(AppScope& scope, SearchNotifier& search, QWidget* parent = nullptr);
    ~SearchView() override;

    // The field takes the focus with its whole text selected (Ctrl+F).
    void focusQuery();

    bool isHistoryShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterRow();
    QWidget* buildBody();
    void render();
    void setShowHistory(bool show);
    void placeCard();
    void userEdited(const QString& text);
    void clearQuery();
    void pickRecent(const QString& text);
    void moveCurrent(int step);
    void openResult(const QModelIndex& index);
    void pickJournal();
    void pickDates();
    void pickTags();

    AppScope& scope_;
    SearchNotifier& search_;
    QueryField* field_ = nullptr;
    SearchFilterChip* journalChip_ = nullptr;
    SearchFilterChip* dateChip_ = nullptr;
    SearchFilterChip* tagsChip_ = nullptr;
    FlatButton* clearFilters_ = nullptr;
    ThemedLabel* status_ = nullptr;
    QStackedWidget* body_ = nullptr;
    ThemedLabel* noResultsHeading_ = nullptr;
    QListView* list_ = nullptr;
    SearchResultModel* model_ = nullptr;
    RecentSearchesCard* card_ = nullptr;
    bool showHistory_ = false;
};

} // namespace penwick
