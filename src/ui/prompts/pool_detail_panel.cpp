/*
 * Shows the selected prompt pool. A header holds its name, export, save and Get Prompt, with chips
 * under it for mode, prompt count and disabled state. Below are an add-prompt form hidden until
 * asked for, and a stack that switches between an empty note and a scrolling column of prompt
 * cards. render() follows the prompt provider's change signal, rereads the selected pool and its
 * prompts, and reuses existing cards, only growing or shrinking their number. poolId_ holds the
 * pool last rendered and every action starts from it; store calls go through the user-message
 * provider's attempt, and a failure skips the panel's follow-up.
 */
#include "ui/prompts/pool_detail_panel.h"

#include "core/platform/plugin_registry.h"
#include "providers/app_scope.h"
#include "providers/prompt_provider.h"
#include "providers/user_message_provider.h"
#include "services/pool_exchange.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/round_icon_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/prompts/prompt_card.h"
#include "ui/prompts/prompt_chip.h"
#include "ui/prompts/prompt_icons.h"
#include "ui/prompts/prompts_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"
#include "ui/theme/themed_label.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kNumberFieldWidth = 80;
constexpr int kCardGap = 8;

// A line edit whose placeholder doubles as its accessible name; its ink is set once here, and the
// form fields are inked again on theme changes by the connection in the constructor.
QLineEdit* formField(const QString& hint, const QString& name)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    setInk(*field, ColorRole::text);
    return field;
}

// A centred column between two stretches: a large lightbulb glyph, the note, and the given button,
// which this view's layout takes in.
QWidget* noPromptsView(FlatButton* addFirst)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noPromptsView"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(10);
    column->addStretch(1);
    // The label is sized 48 and then given the icon font, so the glyph string draws as the icon.
    auto* icon = new ThemedLabel(MaterialIcons::glyph(MaterialIcons::lightbulb), 48, ColorRole::textMuted);
    icon->setFont(MaterialIcons::font(48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* note = new ThemedLabel(QStringLiteral("No prompts in this pool"), 14, ColorRole::textMuted);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    column->addWidget(addFirst, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

} // namespace

PoolDetailPanel::PoolDetailPanel(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("poolDetailPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(12);

    // Header: the name with export, save and Get Prompt beside it, the chips under it.
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    // Elided so a long name shrinks beside the buttons; render passes the whole name through
    // setFullText.
    name_ = new ThemedLabel(QString(), 20, ColorRole::text, QFont::Bold);
    name_->setObjectName(QStringLiteral("poolDetailName"));
    name_->setElided(true);
    header->addWidget(name_, 1);
    export_ = new RoundIconButton(prompt_icons::upload, 20, ColorRole::textMuted, QStringLiteral("Export pool as JSON"));
    export_->setObjectName(QStringLiteral("exportPoolButton"));
    connect(export_, &QAbstractButton::clicked, this, &PoolDetailPanel::exportPool);
    header->addWidget(export_);
    save_ = new RoundIconButton(prompt_icons::save, 20, ColorRole::textMuted, QStringLiteral("Save pool to a file"));
    save_->setObjectName(QStringLiteral("savePoolButton"));
    connect(save_, &QAbstractButton::clicked, this, &PoolDetailPanel::savePool);
    header->addWidget(save_);
    getPrompt_ = new FlatButton(MaterialIcons::autoAwesome, 18, QStringLiteral("Get Prompt"), ColorRole::accent);
    getPrompt_->setObjectName(QStringLiteral("getPromptButton"));
    getPrompt_->setTextFont(14, QFont::DemiBold);
    // Emits with the pool currently shown and does nothing when none is; render disables the
    // button for a disabled pool.
    connect(getPrompt_, &QAbstractButton::clicked, this, [this] {
        if (poolId_)
            emit promptRequested(*poolId_);
    });
    header->addWidget(getPrompt_);
    column->addLayout(header);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    modeChip_ = new PromptChip(prompt_icons::shuffle, QString(), ColorRole::accent);
    modeChip_->setObjectName(QStringLiteral("poolModeChip"));
    countChip_ = new PromptChip(0, QString(), ColorRole::textMuted);
    countChip_->setObjectName(QStringLiteral("poolCountChip"));
    disabledChip_ = new PromptChip(0, QStringLiteral("Disabled"), ColorRole::warning);
    disabledChip_->setObjectName(QStringLiteral("poolDisabledChip"));
    chips->addWidget(modeChip_);
    chips->addWidget(countChip_);
    chips->addWidget(disabledChip_);
    chips->addStretch(1);
    column->addLayout(chips);

    // The add form.
    addForm_ = new QWidget;
    addForm_->setObjectName(QStringLiteral("addPromptForm"));
    auto* form = new QVBoxLayout(addForm_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(8);
    addText_ = new QPlainTextEdit;
    addText_->setObjectName(QStringLiteral("addPromptText"));
    addText_->setPlaceholderText(QStringLiteral("Enter prompt text..."));
    addText_->setAccessibleName(QStringLiteral("Enter prompt text..."));
    addText_->setTabChangesFocus(true);
    setInk(*addText_, ColorRole::text);
    // Fixes the height at three lines: a line spacing of 17 and a document margin of 4 give 17×3 +
    // 8 + 4 = 63 px.
    const int line = QFontMetrics(addText_->font()).lineSpacing();
    addText_->setFixedHeight(line * 3 + 2 * int(addText_->document()->documentMargin()) + 4);
    form->addWidget(addText_);
    auto* formRow = new QHBoxLayout;
    formRow->setSpacing(8);
    addCategory_ = formField(QStringLiteral("Category (optional)"), QStringLiteral("addPromptCategory"));
    formRow->addWidget(addCategory_, 1);
    addWeight_ = formField(QStringLiteral("Weight"), QStringLiteral("addPromptWeight"));
    addWeight_->setFixedWidth(kNumberFieldWidth);
    addWeight_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // weight_ and cooldown_ follow only user edits (textEdited), so clear() in showAddForm does
    // not touch them; showAddForm resets them itself.
    connect(addWeight_, &QLineEdit::textEdited, this, [this](const QString& text) { weight_ = parseWeight(text); });
    formRow->addWidget(addWeight_);
    addCooldown_ = formField(QStringLiteral("Cooldown"), QStringLiteral("addPromptCooldown"));
    addCooldown_->setFixedWidth(kNumberFieldWidth);
    addCooldown_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(addCooldown_, &QLineEdit::textEdited, this,
            [this](const QString& text) { cooldown_ = parseCooldownDays(text); });
    formRow->addWidget(addCooldown_);
    auto* cancel = new RoundIconButton(MaterialIcons::close, 20, ColorRole::textMuted, QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelAddPrompt"));
    connect(cancel, &QAbstractButton::clicked, this, &PoolDetailPanel::hideAddForm);
    formRow->addWidget(cancel);
    auto* confirm = new RoundIconButton(MaterialIcons::check, 20, ColorRole::accent, QStringLiteral("Add prompt"));
    confirm->setObjectName(QStringLiteral("confirmAddPrompt"));
    connect(confirm, &QAbstractButton::clicked, this, &PoolDetailPanel::addPrompt);
    formRow->addWidget(confirm);
    form->addLayout(formRow);
    // The form starts hidden; only showAddForm reveals it.
    addForm_->hide();
    column->addWidget(addForm_);

    // The prompts.
    body_ = new QStackedWidget;
    auto* addFirst = new FlatButton(MaterialIcons::add, 18, QStringLiteral("Add First Prompt"), ColorRole::accent);
    addFirst->setObjectName(QStringLiteral("addFirstPromptButton"));
    connect(addFirst, &QAbstractButton::clicked, this, &PoolDetailPanel::showAddForm);
    // Page 0 is the empty note and page 1 the scrolling list; render picks a page by that index,
    // so the order of these two addWidget calls matters.
    body_->addWidget(noPromptsView(addFirst));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("promptList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    cardColumn_ = new QVBoxLayout(list);
    cardColumn_->setContentsMargins(0, 0, 4, 0);
    cardColumn_->setSpacing(kCardGap);
    addPromptButton_ = new FlatButton(MaterialIcons::add, 18, QStringLiteral("Add Prompt"), ColorRole::accent);
    addPromptButton_->setObjectName(QStringLiteral("addPromptButton"));
    connect(addPromptButton_, &QAbstractButton::clicked, this, &PoolDetailPanel::showAddForm);
    // The column starts as this button and a stretch; render inserts each new card at index
    // cards_.size(), just before the button, so cards come first, then Add Prompt, then the
    // stretch.
    cardColumn_->addWidget(addPromptButton_, 0, Qt::AlignLeft);
    cardColumn_->addStretch(1);
    scroll->setWidget(list);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->verticalScrollBar(), 6);
    body_->addWidget(scroll);
    column->addWidget(body_, 1);

    // Every change of the prompt provider reruns render, which is how added or deleted prompts
    // reach the cards.
    connect(&scope_.prompts(), &NotifierBase::changed, this, &PoolDetailPanel::render);
    // setInk colours a field only once, so the form fields are inked again whenever the theme
    // changes.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, [this] {
        for (QWidget* field : std::initializer_list<QWidget*>{addText_, addCategory_, addWeight_, addCooldown_})
            setInk(*field, ColorRole::text);
    });
    render();
}

// Returns the chips not explicitly hidden, in header order. isHidden reports an explicit hide even
// while the panel itself is off screen; of the three, only the disabled chip is hidden by render.
QList<PromptChip*> PoolDetailPanel::headerChips() const
{
    QList<PromptChip*> shown;
    for (PromptChip* chip : {modeChip_, countChip_, disabledChip_}) {
        if (!chip->isHidden())
            shown.append(chip);
    }
    return shown;
}

void PoolDetailPanel::render()
{
    const PromptState& state = scope_.prompts().state();
    const std::optional<PromptPool> pool = state.selectedPool();
    // With no selected pool only poolId_ is cleared; the widgets keep their last content, and
    // every action then returns early.
    if (!pool) {
        poolId_.reset();
        return;
    }
    poolId_ = pool->id();
    const QList<JournalPrompt> prompts = state.selectedPoolPrompts();
    // The weighted mode decides both whether the weight field shows and how each card displays its
    // prompt.
    const bool weighted = pool->deliveryMode() == DeliveryMode::weighted;

    name_->setFullText(pool->name());
    modeChip_->setText(deliveryModeLabel(pool->deliveryMode()));
    countChip_->setText(promptCountLabel(prompts.size()));
    disabledChip_->setVisible(!pool->enabled());
    getPrompt_->setEnabled(pool->enabled());
    addWeight_->setVisible(weighted);

    // For example, three prompts with five cards show the list and drop the last two cards; zero
    // prompts show the note page and drop every card.
    body_->setCurrentIndex(prompts.isEmpty() ? 0 : 1);
    addPromptButton_->setVisible(!adding_);
    // cards_ matches prompts by position; missing cards are appended at the end.
    while (cards_.size() < prompts.size()) {
        auto* card = new PromptCard(scope_);
        cardColumn_->insertWidget(cards_.size(), card);
        card->show();  // the list may be on screen already
        cards_.append(card);
    }
    while (cards_.size() > prompts.size()) {
        // Later: the card may be the one whose delete button started this change.
        PromptCard* gone = cards_.takeLast();
        // Hiding takes the card out of view and out of the layout now, while the deletion itself
        // waits for the event loop.
        gone->hide();
        gone->deleteLater();
    }
    // Each card is redisplayed on each render, so a card shows whatever prompt sits at its
    // position, not a fixed prompt.
    for (qsizetype i = 0; i < prompts.size(); ++i)
        cards_[i]->display(prompts[i], weighted);
}

// Resets weight to 1.0, clears the cooldown and both number fields, but keeps any text and
// category typed earlier, which are cleared only after a successful add.
void PoolDetailPanel::showAddForm()
{
    adding_ = true;
    weight_ = 1.0;
    cooldown_.reset();
    addWeight_->clear();
    addCooldown_->clear();
    addForm_->show();
    addPromptButton_->hide();
    addText_->setFocus(Qt::OtherFocusReason);
}

// Closing the form keeps whatever was typed; the Add Prompt button comes back in its place.
void PoolDetailPanel::hideAddForm()
{
    adding_ = false;
    addForm_->hide();
    addPromptButton_->show();
}

// Needs a shown pool and text that is not blank after trimming; an empty category is passed as
// none, and weight and cooldown are the values from the last edits. When the attempt fails the
// form stays open with its input intact.
void PoolDetailPanel::addPrompt()
{
    if (!poolId_)
        return;
    const QString text = addText_->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    const QString category = addCategory_->text().trimmed();
    // A local copy keeps the id fixed for the call, apart from poolId_, which render rewrites.
    const QString poolId = *poolId_;
    const bool added = scope_.userMessages().attempt(QStringLiteral("add the prompt"), [&] {
        scope_.prompts().addPrompt(poolId, text, category.isEmpty() ? std::nullopt : std::optional<QString>(category),
                                   weight_, cooldown_);
    });
    if (!added)
        return;
    addText_->clear();
    addCategory_->clear();
    hideAddForm();
}

// Builds the pool's JSON through attempt, and only on success puts it on the system clipboard and
// emits exported.
void PoolDetailPanel::exportPool()
{
    if (!poolId_)
        return;
    QString document;
    const QString poolId = *poolId_;
    if (!scope_.userMessages().attempt(QStringLiteral("export the pool"),
                                       [&] { document = scope_.prompts().exportPoolAsJson(poolId); }))
        return;
    QGuiApplication::clipboard()->setText(document);
    emit exported();
}

} // namespace penwick

namespace penwick {

// The directory chooser and the pool lookup run inside attempt, so a failure in either is
// reported. path is set only when a directory was chosen and the pool still exists, so a cancelled
// chooser emits nothing.
void PoolDetailPanel::savePool()
{
    if (!poolId_)
        return;
    const QString poolId = *poolId_;
    std::optional<QString> path;
    scope_.userMessages().attempt(QStringLiteral("save the pool to a file"), [&] {
        const std::optional<QString> directory =
            scope_.plugins().fileChooser().chooseDirectory(QStringLiteral("Save Pool"));
        const std::optional<PromptPool> pool = scope_.prompts().state().pool(poolId);
        if (directory && pool)
            path = savePoolDocument(*directory, pool->name(), scope_.prompts().exportPoolAsJson(poolId));
    });
    // saved carries the path that savePoolDocument returned.
    if (path)
        emit saved(*path);
}

} // namespace penwick
