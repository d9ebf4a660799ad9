/*
 * Builds and drives the search sub-view. The constructor lays out the query field, a scrollable
 * chip row, the status label and a stacked body, then connects render to the search, journal and
 * tag notifiers and renders once. render is where state reaches the widgets: chip labels and
 * flags, status text, model data and which body page shows. User actions go to the SearchNotifier,
 * and its change signal re-renders the view. The recent-searches card floats over the layout, and
 * placeCard positions it again after each render, resize and show-history change.
 */
#include "ui/search/search_view.h"

#include "providers/app_scope.h"
#include "providers/entry_opener.h"
#include "providers/journal_provider.h"
#include "providers/search_provider.h"
#include "providers/tag_provider.h"
#include "providers/user_message_provider.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/search/query_field.h"
#include "ui/search/recent_searches_card.h"
#include "ui/search/search_filter_chip.h"
#include "ui/search/search_pickers.h"
#include "ui/search/search_result_delegate.h"
#include "ui/search/search_result_model.h"
#include "ui/search/search_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/progress_spinner.h"
#include "ui/theme/themed_label.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kMargin = 24;
constexpr int kCardGap = 4;

// These values are the stack indexes of the body, because buildBody inserts each page at its own
// value; reordering the enum reorders the pages.
enum BodyPage { spinnerPage, emptyQueryPage, noResultsPage, resultsPage };

// A centred icon, a heading and a muted line below it.
QWidget* emptyState(char16_t icon, const QString& heading, const QString& line, ThemedLabel** headingOut = nullptr)
{
    // headingOut lets a caller keep the heading label so it can change the text later; the
    // no-results page does this to put the query in it.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    auto* glyph = new ThemedLabel(MaterialIcons::glyph(icon), 56, ColorRole::textMuted);
    glyph->setFont(MaterialIcons::font(56));
    glyph->setAlignment(Qt::AlignCenter);
    column->addWidget(glyph);
    column->addSpacing(12);
    auto* title = new ThemedLabel(heading, 16, ColorRole::text, QFont::DemiBold);
    title->setObjectName(QStringLiteral("bodyHeading"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(6);
    auto* text = new ThemedLabel(line, 13, ColorRole::textMuted);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // A stretch of 1 above and 2 below sets the content a third of the way down rather than
    // centred.
    column->addStretch(2);
    if (headingOut)
        *headingOut = title;
    return page;
}

} // namespace

SearchView::SearchView(AppScope& scope, SearchNotifier& search, QWidget* parent)
    : QWidget(parent), scope_(scope), search_(search)
{
    setObjectName(QStringLiteral("searchView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 16, kMargin, 0);
    column->setSpacing(10);

    field_ = new QueryField(QStringLiteral("Search entries, tags, transcriptions, OCR text..."));
    field_->setObjectName(QStringLiteral("queryField"));
    // The filter on the edit sees focus changes and key presses before the field handles them (see
    // eventFilter).
    field_->edit()->installEventFilter(this);
    // textEdited fires only for user edits, not for clear() or setText(). clearQuery and
    // pickRecent therefore call search themselves and are not echoed back here.
    connect(field_->edit(), &QLineEdit::textEdited, this, &SearchView::userEdited);
    connect(field_, &QueryField::clearClicked, this, &SearchView::clearQuery);
    column->addWidget(field_);

    column->addWidget(buildFilterRow());

    status_ = new ThemedLabel(QString(), 12, ColorRole::textMuted);
    status_->setObjectName(QStringLiteral("searchStatus"));
    column->addWidget(status_);

    column->addWidget(buildBody(), 1);

    // The card is a child of the view but not in the layout, so it overlaps the status line and
    // body; placeCard gives it its geometry.
    card_ = new RecentSearchesCard(this);
    card_->hide();
    connect(card_, &RecentSearchesCard::picked, this, &SearchView::pickRecent);
    // The card is closed right after clearing history, as well as by placeCard finding no history.
    connect(card_, &RecentSearchesCard::clearClicked, this, [this] {
        search_.clearHistory();
        setShowHistory(false);
    });

    connect(&search_, &NotifierBase::changed, this, &SearchView::render);
    connect(&scope_.journals(), &NotifierBase::changed, this, &SearchView::render);
    connect(&scope_.tags(), &NotifierBase::changed, this, &SearchView::render);
    // This first render fills the chips, status and body before any notifier has changed.
    render();
}

SearchView::~SearchView() = default;

QWidget* SearchView::buildFilterRow()
{
    auto* chips = new QWidget;
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The chips start with empty labels; render sets the label and the active look from the
    // filters.
    const auto addChip = [&](const char* name, void (SearchView::*pick)()) {
        auto* chip = new SearchFilterChip(QString());
        chip->setObjectName(QString::fromLatin1(name));
        connect(chip, &QAbstractButton::clicked, this, pick);
        row->addWidget(chip);
        return chip;
    };
    journalChip_ = addChip("journalChip", &SearchView::pickJournal);
    dateChip_ = addChip("dateChip", &SearchView::pickDates);
    tagsChip_ = addChip("tagsChip", &SearchView::pickTags);
    clearFilters_ = new FlatButton(MaterialIcons::clearAll, 16, QStringLiteral("Clear Filters"), ColorRole::error);
    clearFilters_->setObjectName(QStringLiteral("clearFilters"));
    clearFilters_->setFixedHeight(32);
    connect(clearFilters_, &QAbstractButton::clicked, this, [this] { search_.clearFilters(); });
    row->addWidget(clearFilters_);
    row->addStretch(1);

    // The scroll area lets the chip row scroll sideways when the view is narrower than the chips;
    // it never scrolls vertically and stays 40 px high.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("filterRow"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(chips);
    scroll->setFixedHeight(40);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->horizontalScrollBar(), 6);
    return scroll;
}

QWidget* SearchView::buildBody()
{
    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("searchBody"));

    auto* spinnerPageWidget = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerPageWidget);
    auto* spinner = new ProgressSpinner(32);
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
    // Each page is inserted at its BodyPage value, in enum order, so the indexes line up.
    body_->insertWidget(spinnerPage, spinnerPageWidget);

    body_->insertWidget(emptyQueryPage,
                        emptyState(MaterialIcons::search, QStringLiteral("Full-text search across all entries"),
                                   QStringLiteral("Searches entry text, tags, transcriptions, and OCR text")));
    // The heading starts empty, and render writes it with the current query each time this page is
    // chosen.
    body_->insertWidget(noResultsPage,
                        emptyState(MaterialIcons::searchOff, QString(),
                                   QStringLiteral("Try different search terms or adjust your filters."),
                                   &noResultsHeading_));

    // The model is parented to the view and the delegate to the list, so both are freed with their
    // owners.
    model_ = new SearchResultModel(this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("resultList"));
    list_->setModel(model_);
    list_->setItemDelegate(new SearchResultDelegate(list_));
    // Uniform sizes let the list take every row's height from one row, so the delegate must give
    // equal heights.
    list_->setUniformItemSizes(true);
    list_->setMouseTracking(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    // Hover on the viewport, together with mouse tracking, gives the delegate a hover state to
    // paint under the pointer.
    list_->viewport()->setAttribute(Qt::WA_Hover);
    useThinScrollBar(*list_->verticalScrollBar(), 8, 2);
    // The list is filtered too, so that Enter on a current row opens it.
    list_->installEventFilter(this);
    connect(list_, &QAbstractItemView::clicked, this, &SearchView::openResult);
    // This repaints the rows on a theme change, since nothing in the model changes then.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, list_->viewport(), qOverload<>(&QWidget::update));
    body_->insertWidget(resultsPage, list_);
    return body_;
}

void SearchView::render()
{
    // Everything is read fresh from the notifiers on each call, so render is correct whichever of
    // its three sources changed.
    const SearchState& state = search_.state();
    const SearchFilters& filters = state.filters();
    const QList<Journal>& journals = scope_.journals().state().journals();

    journalChip_->setLabel(journalChipLabel(filters, journals));
    journalChip_->setActive(filters.journalId().has_value());
    dateChip_->setLabel(dateChipLabel(filters));
    dateChip_->setActive(filters.dateFrom() || filters.dateTo());
    tagsChip_->setLabel(tagsChipLabel(filters));
    tagsChip_->setActive(!filters.tags().isEmpty());
    clearFilters_->setVisible(filters.hasAny());

    // The status text is set even while hidden, so it is already current when a query appears.
    status_->setVisible(!state.query().isEmpty());
    status_->setText(searchStatusLine(state.isSearching(), state.results().size()));

    model_->setJournals(journals);
    model_->setQuery(state.query());
    model_->setResults(state.results());

    // Precedence: a running search shows the spinner even with an empty query or old results. If
    // not searching, an empty query shows the hint. For query "cat" with no results, the heading
    // becomes No results for "cat".
    if (state.isSearching())
        body_->setCurrentIndex(spinnerPage);
    else if (state.query().isEmpty())
        body_->setCurrentIndex(emptyQueryPage);
    else if (state.results().isEmpty()) {
        noResultsHeading_->setText(QStringLiteral("No results for \"%1\"").arg(state.query()));
        body_->setCurrentIndex(noResultsPage);
    } else
        body_->setCurrentIndex(resultsPage);

    // History is refreshed on every render, and placeCard closes the card once history becomes
    // empty even while the flag is set.
    card_->setHistory(state.searchHistory());
    placeCard();
}

// This reports the card's real visibility, which needs both the flag and non-empty history, not
// the flag alone.
bool SearchView::isHistoryShown() const { return card_->isVisible(); }

void SearchView::setShowHistory(bool show)
{
    showHistory_ = show;
    placeCard();
}

void SearchView::placeCard()
{
    const bool open = showHistory_ && !search_.state().searchHistory().isEmpty();
    if (!open) {
        card_->hide();
        return;
    }
    // The card sits right under the field with the same x and width, kCardGap below it.
    // QRect::bottom is the last pixel row, hence + 1: a field at y 16 and 40 high has bottom 55,
    // so the card starts at 60.
    card_->setGeometry(field_->x(), field_->geometry().bottom() + 1 + kCardGap, field_->width(), card_->fittingHeight());
    card_->show();
    // raise keeps the card above the body and the other layout siblings it overlaps.
    card_->raise();
}

void SearchView::userEdited(const QString& text)
{
    search_.search(text);
    // Typing a character hides the card, and erasing the whole text while focused shows it again.
    setShowHistory(text.isEmpty() && field_->edit()->hasFocus());
}

void SearchView::clearQuery()
{
    // clear() emits no textEdited, so the empty search is sent explicitly.
    field_->edit()->clear();
    search_.search(QString());
    setShowHistory(false);
}

void SearchView::pickRecent(const QString& text)
{
    field_->edit()->setText(text);
    // The cursor goes to the end, not to where setText leaves it, so typing continues the picked
    // search.
    field_->edit()->setCursorPosition(int(text.size()));
    search_.search(text);
    setShowHistory(false);
}

void SearchView::focusQuery()
{
    field_->edit()->setFocus(Qt::ShortcutFocusReason);
    // Selecting all means the next keystroke replaces the old query.
    field_->edit()->selectAll();
}

void SearchView::moveCurrent(int step)
{
    // This does nothing unless the result list is the shown page. With no current row, Down picks
    // the first row and Up the last; otherwise the step is clamped. With 3 rows and row 2 current,
    // Down stays at row 2.
    const int rows = model_->rowCount();
    if (rows == 0 || body_->currentIndex() != resultsPage)
        return;
    const QModelIndex current = list_->currentIndex();
    const int row = current.isValid() ? std::clamp(current.row() + step, 0, rows - 1) : (step > 0 ? 0 : rows - 1);
    list_->setCurrentIndex(model_->index(row));
    // scrollTo keeps the new current row visible in the list.
    list_->scrollTo(model_->index(row));
}

void SearchView::openResult(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString entryId = index.data(SearchResultModel::EntryIdRole).toString();
    // The open runs inside userMessages().attempt, labelled "open the entry", rather than being
    // called directly.
    scope_.userMessages().attempt(QStringLiteral("open the entry"), [&] { scope_.entryOpener().openEntry(entryId); });
}

bool SearchView::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = field_->edit();
    // Focusing the field opens the card only when it is empty; losing focus closes it.
    if (watched == edit && event->type() == QEvent::FocusIn)
        setShowHistory(edit->text().isEmpty());
    else if (watched == edit && event->type() == QEvent::FocusOut)
        setShowHistory(false);
    else if (event->type() == QEvent::KeyPress && (watched == edit || watched == list_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is consumed only when the results page shows and a row is current; otherwise
            // the key goes on to the edit or list as usual.
            if (body_->currentIndex() == resultsPage && list_->currentIndex().isValid()) {
                openResult(list_->currentIndex());
                return true;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Up and Down are taken only from the edit; inside the list they fall through to the
            // list's own movement.
            if (watched == edit) {
                moveCurrent(key->key() == Qt::Key_Down ? 1 : -1);
                return true;
            }
            break;
        case Qt::Key_Escape:
            // Escape clears only a non-empty query, so on an empty field it passes on to the
            // field's other handlers.
            if (watched == edit && !edit->text().isEmpty()) {
                clearQuery();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Any event not consumed above continues to its target.
    return QWidget::eventFilter(watched, event);
}

void SearchView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The field takes the focus each time the view is shown; through eventFilter this also opens
    // the card when the field is empty.
    field_->edit()->setFocus(Qt::OtherFocusReason);
}

void SearchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The card tracks the field's width, so its geometry is recomputed on each resize.
    placeCard();
}

void SearchView::pickJournal()
{
    // The dialog gets a copy-source of the current filters and a callback that stores the new
    // ones. It is a child of the view and is deleted on close. open() returns at once, so the
    // filters change only when the callback runs.
    auto* dialog = new JournalPickerDialog(search_.state().filters(), scope_.journals().state().journals(),
                                           [this](const SearchFilters& f) { search_.setFilters(f); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SearchView::pickDates()
{
    auto* dialog = new DateRangePickerDialog(search_.state().filters(), scope_.clock().now().date(),
                                             [this](const SearchFilters& f) { search_.setFilters(f); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SearchView::pickTags()
{
    auto* dialog = new TagPickerDialog(search_.state().filters(), scope_.tags().state(),
                                       [this](const SearchFilters& f) { search_.setFilters(f); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace penwick
