/*
 * Builds a stacked widget with two pages, a "Select a journal" hint and the journal page, and
 * keeps it in step with two notifiers. The journal page stacks two headers, a body holding two
 * columns (entry cards and selection rows) and a footer. refresh runs once at construction and
 * again on every changed signal from the journals or entries notifier: it reads both states, picks
 * the page, fills the headers and footer and passes the shown entries to renderList. Buttons never
 * change the panel directly; they call the entries notifier and wait for the refresh that its
 * changed signal brings.
 */
#include "ui/entries/entry_list_panel.h"

#include "providers/app_scope.h"
#include "providers/entry_opener.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/user_message_provider.h"
#include "ui/entries/bulk_delete_dialog.h"
#include "ui/entries/entry_card.h"
#include "ui/entries/entry_list_texts.h"
#include "ui/entries/selection_row.h"
#include "ui/entries/sort_filter_row.h"
#include "ui/kit/empty_list_view.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/divider.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace penwick {
namespace {

// Sizes in points as the desktop the design comes from counts them: one point per logical pixel.
constexpr int kJournalTitleSize = 15;
constexpr int kSpinnerDiameter = 28;
constexpr int kAddIconSize = 20;
constexpr int kPickedCountSize = 14;
constexpr int kActionTextSize = 13;
constexpr int kActionIconSize = 20;
constexpr int kEmptyIconSize = 40;
constexpr int kEmptyTextSize = 13;
constexpr int kFooterSize = 11;
constexpr int kHintSize = 13;

constexpr int kHeaderPaddingX = 12;
constexpr int kListPadding = 8;
constexpr int kCardSpacing = 4;
constexpr int kScrollBarWidth = 8;
constexpr int kScrollBarInset = 1;

// Installs a new vertical layout on widget, with the given margins and spacing in logical pixels,
// and returns it so callers can add to it.
QVBoxLayout* column(QWidget* widget, int left, int top, int right, int bottom, int spacing)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

EntryListPanel::EntryListPanel(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("entryListPanel"));
    // The width never follows the window; the panel stays at kWidth whatever space the main window
    // gives it.
    setFixedWidth(kWidth);

    // Created without a parent; adding it to the layout on the next lines makes this panel its
    // parent.
    pages_ = new QStackedWidget;
    auto* layout = column(this, 0, 0, 0, 0, 0);
    layout->addWidget(pages_);

    noJournalPage_ = new QWidget;
    auto* hintLayout = column(noJournalPage_, 0, 0, 0, 0, 0);
    auto* hint = new ThemedLabel(QString(), kHintSize, ColorRole::textMuted);
    hint->setObjectName(QStringLiteral("selectJournalHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setFullText(QStringLiteral("Select a journal"));
    hintLayout->addWidget(hint);
    pages_->addWidget(noJournalPage_);

    journalPage_ = buildJournalPage();
    pages_->addWidget(journalPage_);

    // Both notifiers call the same refresh, so any journal or entry change re-reads both states in
    // full.
    connect(&scope_.journals(), &NotifierBase::changed, this, &EntryListPanel::refresh);
    connect(&scope_.entries(), &NotifierBase::changed, this, &EntryListPanel::refresh);
    // A theme change only needs a repaint here, because paintEvent reads the background colour
    // each time it runs.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    // Shows the current state at once instead of waiting for the first changed signal.
    refresh();
}

EntryListPanel::~EntryListPanel() = default;

QWidget* EntryListPanel::buildJournalPage()
{
    auto* page = new QWidget;
    auto* layout = column(page, 0, 0, 0, 0, 0);

    normalHeader_ = buildNormalHeader();
    layout->addWidget(normalHeader_);
    multiSelectHeader_ = buildMultiSelectHeader();
    layout->addWidget(multiSelectHeader_);
    layout->addWidget(new Divider(Qt::Horizontal));

    body_ = new CardListBody(buildEmptyView(), kSpinnerDiameter);
    body_->scrollArea().setObjectName(QStringLiteral("entryList"));
    useThinScrollBar(*body_->scrollArea().verticalScrollBar(), kScrollBarWidth, kScrollBarInset);
    const QMargins padding(kListPadding, kListPadding, kListPadding, kListPadding);
    // Each new card captures this: a tap selects the entry and a long press starts multi-select
    // with that entry, both through the entries notifier held by scope_, so scope_ must outlive
    // every card.
    cards_ = &body_->addColumn<EntryCard>(padding, kCardSpacing, [this] {
        return new EntryCard([this](const QString& id) { scope_.entries().selectEntry(id); },
                             [this](const QString& id) { scope_.entries().enterMultiSelectMode(id); });
    });
    // A row only toggles its entry's membership in the picked set; whether it shows as picked
    // comes back through refresh and renderList.
    rows_ = &body_->addColumn<SelectionRow>(padding, kCardSpacing, [this] {
        return new SelectionRow([this](const QString& id) { scope_.entries().toggleMultiSelect(id); });
    });
    layout->addWidget(body_, 1);

    layout->addWidget(new Divider(Qt::Horizontal));
    footer_ = new ThemedLabel(QString(), kFooterSize, ColorRole::textMuted);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setContentsMargins(kHeaderPaddingX, 8, kHeaderPaddingX, 8);
    layout->addWidget(footer_);
    return page;
}

QWidget* EntryListPanel::buildNormalHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("header"));
    auto* layout = column(header, kHeaderPaddingX, 12, kHeaderPaddingX - 4, 6, 4);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    journalTitle_ = new ThemedLabel(QString(), kJournalTitleSize, ColorRole::text, QFont::Bold);
    journalTitle_->setObjectName(QStringLiteral("journalTitle"));
    journalTitle_->setElided(true);
    titleRow->addWidget(journalTitle_, 1);
    // Same slot as the empty view's action, so both routes create an entry the same way.
    auto* add = new FlatButton(MaterialIcons::add, kAddIconSize, QString(), ColorRole::accent);
    add->setObjectName(QStringLiteral("newEntryButton"));
    add->setToolTip(QStringLiteral("New Entry"));
    add->setAccessibleName(QStringLiteral("New Entry"));
    connect(add, &QAbstractButton::clicked, this, &EntryListPanel::createEntry);
    titleRow->addWidget(add);
    layout->addLayout(titleRow);

    sortFilterRow_ = new SortFilterRow(scope_.entries());
    layout->addWidget(sortFilterRow_);
    return header;
}

QWidget* EntryListPanel::buildMultiSelectHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("multiSelectHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderPaddingX - 6, 10, kHeaderPaddingX - 6, 10);
    row->setSpacing(4);

    auto* cancel = new FlatButton(MaterialIcons::close, kActionIconSize, QString(), ColorRole::textMuted);
    cancel->setObjectName(QStringLiteral("cancelSelectionButton"));
    cancel->setToolTip(QStringLiteral("Cancel selection"));
    cancel->setAccessibleName(QStringLiteral("Cancel selection"));
    // Only asks the notifier; hiding this header is left to the refresh that follows the
    // notifier's change.
    connect(cancel, &QAbstractButton::clicked, this, [this] { scope_.entries().clearSelection(); });
    row->addWidget(cancel);

    pickedCount_ = new ThemedLabel(QString(), kPickedCountSize, ColorRole::text, QFont::DemiBold);
    pickedCount_->setObjectName(QStringLiteral("selectedCount"));
    row->addWidget(pickedCount_);
    row->addStretch(1);

    // An icon of 0 draws no icon, so this button is text only.
    auto* selectAll = new FlatButton(0, 0, QStringLiteral("Select All"), ColorRole::accent);
    selectAll->setObjectName(QStringLiteral("selectAllButton"));
    selectAll->setTextFont(kActionTextSize, QFont::Medium);
    connect(selectAll, &QAbstractButton::clicked, this, [this] { scope_.entries().selectAll(); });
    row->addWidget(selectAll);

    deleteButton_ = new FlatButton(MaterialIcons::deleteOutline, kActionIconSize, QString(), ColorRole::error);
    deleteButton_->setObjectName(QStringLiteral("deleteSelectedButton"));
    deleteButton_->setToolTip(QStringLiteral("Delete selected"));
    deleteButton_->setAccessibleName(QStringLiteral("Delete selected"));
    // The button is disabled at zero picked by refresh, and confirmBulkDelete checks the count
    // again before opening anything.
    connect(deleteButton_, &QAbstractButton::clicked, this, &EntryListPanel::confirmBulkDelete);
    row->addWidget(deleteButton_);
    return header;
}

QWidget* EntryListPanel::buildEmptyView()
{
    auto* icon = new ThemedLabel(QString(), kEmptyIconSize, ColorRole::textMuted);
    // The icon is text set in the icon font, so the glyph is sized and coloured like any label
    // text.
    icon->setFont(MaterialIcons::font(kEmptyIconSize));
    icon->setFullText(MaterialIcons::glyph(MaterialIcons::note));
    icon->setAlignment(Qt::AlignCenter);
    auto* view = new EmptyListView(icon, QStringLiteral("No entries yet"), QStringLiteral("Write your first entry"),
                                   {.noteSize = kEmptyTextSize, .actionTextSize = kActionTextSize});
    view->setObjectName(QStringLiteral("emptyView"));
    view->note().setObjectName(QStringLiteral("emptyNote"));
    view->action().setObjectName(QStringLiteral("writeFirstEntryButton"));
    connect(&view->action(), &QAbstractButton::clicked, this, &EntryListPanel::createEntry);
    return view;
}

void EntryListPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole panel so the background colour shows behind children that leave their area
    // unpainted.
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::background));
}

void EntryListPanel::refresh()
{
    const std::optional<Journal> journal = scope_.journals().state().selectedJournal();
    if (!journal) {
        pages_->setCurrentWidget(noJournalPage_);
        return;
    }
    pages_->setCurrentWidget(journalPage_);

    const EntryListState& state = scope_.entries().state();
    const bool multiSelect = state.isMultiSelectMode();
    const qsizetype picked = state.selectedEntryIds().size();
    // Held by value, so the list stays valid while renderList and the footer use it below.
    const QList<JournalEntry> shown = state.filteredEntries();

    journalTitle_->setFullText(journal->title());
    sortFilterRow_->showState(state);
    pickedCount_->setFullText(entry_list_texts::selectedCount(picked));
    deleteButton_->setEnabled(picked > 0);
    normalHeader_->setVisible(!multiSelect);
    multiSelectHeader_->setVisible(multiSelect);

    // Chooses spinner, empty note or list from loading and the count; the list is still rendered
    // afterwards so the key stays current even while it is hidden.
    body_->showState(state.isLoading(), shown.size());
    renderList(shown, state);

    // Example: 2 picked of 12 shown gives "2 of 12 selected"; in normal mode 12 shown gives "12
    // entries".
    footer_->setFullText(multiSelect ? entry_list_texts::selectedOfShown(picked, shown.size())
                                     : entry_list_texts::shownCount(shown.size()));
}

void EntryListPanel::renderList(const QList<JournalEntry>& shown, const EntryListState& state)
{
    // The defaulted == compares every field, including the whole entry list, so an edit to any
    // shown entry or a change of mode, selection or picked ids leads to a rebuild; a change of
    // mode also fills the column that is about to be shown.
    ListKey key{shown, state.selectedEntryId(), state.isMultiSelectMode(), state.selectedEntryIds()};
    if (shownList_ == key)
        return;

    // Only the column on show is brought up to date; the other one catches up when it is shown.
    if (key.multiSelect) {
        rows_->render(shown.size(), [&](SelectionRow& row, qsizetype i) {
            // Each row looks its id up in the picked list, one linear search per row.
            row.setEntry(shown[i], key.picked.contains(shown[i].id()));
        });
        body_->showColumn(*rows_);
    } else {
        cards_->render(shown.size(), [&](EntryCard& card, qsizetype i) {
            // An id compared with an empty optional is never equal, so without a selection no card
            // is drawn as selected.
            card.setEntry(shown[i], shown[i].id() == key.selectedEntryId);
        });
        body_->showColumn(*cards_);
    }
    // An entry selected from elsewhere (a search result, a new entry) may be far down the list.
    const bool selectionMoved = key.selectedEntryId && (!shownList_ || shownList_->selectedEntryId != key.selectedEntryId);
    // Moved only after selectionMoved is known, since that test reads the previous key.
    shownList_ = std::move(key);
    if (selectionMoved && !shownList_->multiSelect)
        QTimer::singleShot(0, this, &EntryListPanel::revealSelectedCard);
}

void EntryListPanel::revealSelectedCard()
{
    // Checked again because the state may have changed between queueing and running.
    if (!shownList_ || !shownList_->selectedEntryId || shownList_->multiSelect)
        return;
    const QList<JournalEntry>& shown = shownList_->shown;
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](const JournalEntry& entry) { return entry.id() == *shownList_->selectedEntryId; });
    if (at == shown.end())
        return;
    // The card at the same index as the entry; a null result, when no card is at that index, is
    // skipped.
    QWidget* card = cards_->shownCards().value(at - shown.begin());
    if (card)
        body_->scrollArea().ensureWidgetVisible(card, 0, kCardSpacing);
}

void EntryListPanel::createEntry()
{
    // The label names the action for the message shown if creating fails.
    scope_.userMessages().attempt(QStringLiteral("create an entry"), [this] { scope_.entryOpener().createEntry(); });
}

void EntryListPanel::confirmBulkDelete()
{
    const qsizetype count = scope_.entries().state().selectedEntryIds().size();
    if (count == 0)
        return;
    // The count is fixed when the dialog opens; confirming deletes whatever ids are picked at that
    // moment, through the notifier.
    auto* dialog = new BulkDeleteDialog(
        count,
        [this] {
            scope_.userMessages().attempt(QStringLiteral("delete the selected entries"),
                                          [this] { scope_.entries().deleteSelectedEntries(); });
        },
        this);
    // The dialog frees itself once closed; open() returns at once and shows it window-modal, so
    // nothing waits here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace penwick
