/*
 * Shows the sidebar list of journals held by the app scope. It has a header with a new-journal
 * button, a stacked body that switches between a spinner, an empty state and a scrolling list of
 * cards, and a streak footer. Each time the journal notifier reports a change, renderJournals
 * discards every card and builds new ones from the current state. Card actions route back into the
 * panel, which opens the create, edit or delete dialogs and passes their results to the journal
 * provider through the user-message provider's attempt. The footer follows its own streak
 * notifier.
 */
#include "ui/journals/journal_list_panel.h"

#include "providers/app_scope.h"
#include "providers/entry_opener.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/streak_provider.h"
#include "providers/user_message_provider.h"
#include "ui/journals/journal_card.h"
#include "ui/journals/role_widgets.h"
#include "ui/journals/streak_widget.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/round_icon_button.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/divider.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/progress_spinner.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kHeaderPaddingLeft = 16;
constexpr int kSpinnerDiameter = 28;
constexpr int kHeaderPaddingRight = 10;
constexpr int kHeaderPaddingV = 12;
constexpr int kHeaderIconSize = 20;
constexpr int kTitleSize = 16;
constexpr int kAddIconSize = 22;
constexpr int kEmptyIconSize = 48;
constexpr int kEmptyTextSize = 14;
constexpr int kEmptyButtonSize = 13;
constexpr int kEmptyButtonIconSize = 18;
constexpr int kListPaddingV = 4;
constexpr int kCardMarginH = 8;
constexpr int kCardSpacing = 2;

} // namespace

JournalListPanel::JournalListPanel(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("journalListPanel"));
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new Divider(Qt::Horizontal));

    body_ = new QStackedWidget;
    spinner_ = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinner_);
    spinnerLayout->addWidget(new ProgressSpinner(kSpinnerDiameter), 0, Qt::AlignCenter);
    body_->addWidget(spinner_);
    empty_ = buildEmptyState();
    body_->addWidget(empty_);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("journalScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* listHost = new QWidget;
    list_ = new QVBoxLayout(listHost);
    list_->setContentsMargins(kCardMarginH, kListPaddingV, kCardMarginH, kListPaddingV);
    list_->setSpacing(kCardSpacing);
    // This stretch stays after the cards because renderJournals inserts them before it, so a short
    // list sits at the top.
    list_->addStretch(1);
    scroll_->setWidget(listHost);
    listHost->setAutoFillBackground(false);  // setWidget turns it on: the panel's surface shows through
    body_->addWidget(scroll_);
    column->addWidget(body_, 1);

    column->addWidget(new Divider(Qt::Horizontal));
    streak_ = new StreakWidget(scope_.clock());
    column->addWidget(streak_);

    connect(&scope_.journals(), &NotifierBase::changed, this, &JournalListPanel::renderJournals);
    StreakNotifier& streak = scope_.streak();
    // streak_ is the connection's context, so updates stop if the footer is destroyed. The direct
    // call below fills it before the first change arrives.
    connect(&streak, &NotifierBase::changed, streak_, [this, &streak] { streak_->setData(streak.state()); });
    streak_->setData(streak.state());
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    // Fills the body from the current state right away instead of waiting for the first change
    // signal.
    renderJournals();
}

QWidget* JournalListPanel::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("journalHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderPaddingLeft, kHeaderPaddingV, kHeaderPaddingRight, kHeaderPaddingV);
    row->setSpacing(8);
    row->addWidget(new GlyphIcon(MaterialIcons::book, kHeaderIconSize, ColorRole::accent));
    row->addWidget(new ThemedLabel(QStringLiteral("Journals"), kTitleSize, ColorRole::text, QFont::Bold));
    row->addStretch(1);
    auto* add = new RoundIconButton(MaterialIcons::addCircleOutline, kAddIconSize, ColorRole::accent,
                                    QStringLiteral("New Journal"));
    add->setObjectName(QStringLiteral("newJournalButton"));
    connect(add, &QAbstractButton::clicked, this, &JournalListPanel::openCreateDialog);
    row->addWidget(add);
    return header;
}

QWidget* JournalListPanel::buildEmptyState()
{
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("emptyJournals"));
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new GlyphIcon(MaterialIcons::book, kEmptyIconSize, ColorRole::textMuted), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* text = new ThemedLabel(QStringLiteral("No journals yet"), kEmptyTextSize, ColorRole::textMuted);
    text->setObjectName(QStringLiteral("emptyText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* create = new FlatButton(MaterialIcons::add, kEmptyButtonIconSize, QStringLiteral("Create your first journal"),
                                  ColorRole::accent);
    create->setObjectName(QStringLiteral("createFirstJournal"));
    create->setTextFont(kEmptyButtonSize, QFont::Medium);
    connect(create, &QAbstractButton::clicked, this, &JournalListPanel::openCreateDialog);
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}

void JournalListPanel::renderJournals()
{
    const JournalListState& state = scope_.journals().state();
    // Old cards go later: this may run inside one of their own click handlers.
    for (JournalCard* card : std::as_const(cards_)) {
        // removeWidget only detaches the card from the layout; hide keeps it from painting until
        // deleteLater frees it.
        list_->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    cards_.clear();

    // Loading takes priority: the spinner shows even when the state already lists journals, and
    // the old cards are gone either way.
    if (state.isLoading()) {
        body_->setCurrentWidget(spinner_);
        return;
    }
    if (state.journals().isEmpty()) {
        body_->setCurrentWidget(empty_);
        return;
    }
    // A card is selected when its id equals the selected id; with no selection, no card is.
    const std::optional<QString>& selected = state.selectedJournalId();
    int position = 0;
    for (const Journal& journal : state.journals()) {
        const QString id = journal.id();
        // Tap and favourite capture only the id. Edit and delete capture a copy of the journal, so
        // their dialogs start from the values this card was built from.
        JournalCard::Actions actions{
            [this, id] { tapJournal(id); },
            [this, id] { toggleFavorite(id); },
            [this, journal] { openEditDialog(journal); },
            [this, journal] { confirmDelete(journal); },
        };
        auto* card = new JournalCard(journal, selected && *selected == id, std::move(actions));
        // Inserting at a running position keeps the state's order and leaves the trailing stretch
        // last.
        list_->insertWidget(position++, card);
        cards_.append(card);
    }
    body_->setCurrentWidget(scroll_);
}

void JournalListPanel::tapJournal(const QString& id)
{
    scope_.entryOpener().openJournal(id);
}

void JournalListPanel::toggleFavorite(const QString& id)
{
    // The provider call runs inside attempt, labelled with what is being tried.
    scope_.userMessages().attempt(QStringLiteral("change the favourite mark"), [&] { scope_.journals().toggleFavorite(id); });
}

void JournalListPanel::openCreateDialog()
{
    auto* dialog = new CreateJournalDialog(
        std::nullopt,
        [this](const QString& title, const std::optional<QString>& description, const std::optional<QString>& color,
               const std::optional<QString>& icon) {
            scope_.userMessages().attempt(QStringLiteral("create the journal"), [&] {
                const Journal journal = scope_.journals().createJournal(title, description, color, icon);
                // Loads the new journal's entries right after creating it, using the id the
                // provider returned.
                scope_.entries().loadEntries(journal.id());
            });
        },
        this);
    // The panel parents the dialog, and WA_DeleteOnClose frees it once closed. open shows it
    // window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    journalDialog_ = dialog;
    dialog->open();
}

void JournalListPanel::openEditDialog(const Journal& journal)
{
    auto* dialog = new CreateJournalDialog(
        journal,
        [this, journal](const QString& title, const std::optional<QString>& description,
                        const std::optional<QString>& color, const std::optional<QString>&) {
            JournalChanges changes;
            changes.title = title;
            changes.description = description;  // none keeps the old description
            changes.color = color;              // and the old colour
            // Fields left out of changes come from the journal captured when the card was built,
            // and copyWith is also given the scope's clock.
            scope_.userMessages().attempt(QStringLiteral("save the journal"),
                    [&] { scope_.journals().updateJournal(journal.copyWith(changes, scope_.clock())); });
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    journalDialog_ = dialog;
    dialog->open();
}

void JournalListPanel::confirmDelete(const Journal& journal)
{
    const QString id = journal.id();
    auto* dialog = new DeleteJournalDialog(
        journal.title(), [this, id] { scope_.userMessages().attempt(QStringLiteral("delete the journal"), [&] { scope_.journals().deleteJournal(id); }); },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    deleteDialog_ = dialog;
    dialog->open();
}

void JournalListPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The scroll viewport and list host do not fill their backgrounds, so this surface fill is
    // what shows behind the cards.
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
}

} // namespace penwick
