/*
 * Builds the Prompts tab and turns the pool panels' requests into dialogs and calls on the prompt
 * provider. The constructor stacks a hidden notice bar above a row made of a fixed-width pool
 * list, a divider and a two-page detail stack. render() picks the page from whether the provider's
 * state has a selected pool, and it runs again on each change signal. Each dialog is parented to
 * the tab, deleted on close and opened without blocking, and its callback wraps the provider call
 * in userMessages().attempt under a named action. getPrompt draws a prompt and shows it; from that
 * dialog the user can draw again or hand the prompt to writeEntry.
 */
#include "ui/prompts/prompts_tab.h"

#include "core/platform/plugin_registry.h"
#include "providers/app_scope.h"
#include "providers/prompt_entry.h"
#include "providers/prompt_provider.h"
#include "providers/user_message_provider.h"
#include "services/pool_exchange.h"
#include "ui/kit/message_bar.h"
#include "ui/prompts/create_pool_dialog.h"
#include "ui/prompts/delete_pool_dialog.h"
#include "ui/prompts/import_pool_dialog.h"
#include "ui/prompts/pool_detail_panel.h"
#include "ui/prompts/pool_list_panel.h"
#include "ui/prompts/prompt_delivery_dialog.h"
#include "ui/theme/divider.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace penwick {
namespace {

// Builds page 0 of the detail stack, shown while no pool is selected. The equal stretches above
// and below centre the icon, title and note vertically.
QWidget* noSelectionView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noPoolSelectedView"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(8);
    column->addStretch(1);
    auto* icon = new ThemedLabel(MaterialIcons::glyph(MaterialIcons::quiz), 64, ColorRole::textMuted);
    // The glyph is a code point of the icon font, so this sets the 64-pixel icon font on the
    // label.
    icon->setFont(MaterialIcons::font(64));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new ThemedLabel(QStringLiteral("Select a prompt pool"), 16, ColorRole::textMuted, QFont::Medium);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* note = new ThemedLabel(QStringLiteral("Or create one to get started"), 13, ColorRole::textMuted);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    column->addStretch(1);
    return view;
}

} // namespace

PromptsTab::PromptsTab(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("promptsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar stays hidden until showNotice; the dismissed signal and the timer are the two ways
    // it hides again.
    notice_ = new MessageBar(QStringLiteral("PromptsNotice"));
    notice_->setTone(ColorRole::success);
    notice_->hide();
    connect(notice_, &MessageBar::dismissed, notice_, &QWidget::hide);
    column->addWidget(notice_);
    noticeTimer_ = new QTimer(this);
    // showNotice calls start() on each notice, which restarts a running timer. If a second notice
    // comes 3 s after the first, the bar hides 4 s after the second.
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeTime);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    poolList_ = new PoolListPanel(scope_);
    poolList_->setFixedWidth(kPoolListWidth);
    row->addWidget(poolList_);
    row->addWidget(new Divider(Qt::Vertical));
    detailStack_ = new QStackedWidget;
    // The detail never holds the window wider than its smallest size: at that width it is cut.
    detailStack_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The order of these two addWidget calls fixes the indexes render() relies on: 0 is the
    // placeholder and 1 is detail_.
    detailStack_->addWidget(noSelectionView());
    detail_ = new PoolDetailPanel(scope_);
    detailStack_->addWidget(detail_);
    row->addWidget(detailStack_, 1);
    column->addLayout(row, 1);

    connect(poolList_, &PoolListPanel::newPoolRequested, this, &PromptsTab::openNewPoolDialog);
    connect(poolList_, &PoolListPanel::importRequested, this, &PromptsTab::openImportDialog);
    connect(poolList_, &PoolListPanel::editRequested, this, &PromptsTab::openEditPoolDialog);
    connect(poolList_, &PoolListPanel::deleteRequested, this, &PromptsTab::openDeletePoolDialog);
    connect(detail_, &PoolDetailPanel::promptRequested, this, &PromptsTab::getPrompt);
    connect(detail_, &PoolDetailPanel::exported, this,
            [this] { showNotice(QStringLiteral("Pool JSON copied to clipboard")); });
    connect(detail_, &PoolDetailPanel::saved, this,
            [this](const QString& path) { showNotice(QStringLiteral("Pool saved to ") + path); });
    // The page follows every provider change. The direct call below sets the page for the state at
    // construction.
    connect(&scope_.prompts(), &NotifierBase::changed, this, &PromptsTab::render);
    render();
}

void PromptsTab::render()
{
    // A null selectedPool gives index 0, the placeholder; any selected pool gives index 1, the
    // detail panel.
    detailStack_->setCurrentIndex(scope_.prompts().state().selectedPool() ? 1 : 0);
}

void PromptsTab::showNotice(const QString& text)
{
    notice_->setMessage(text);
    notice_->show();
    noticeTimer_->start();
}

void PromptsTab::openNewPoolDialog()
{
    // std::nullopt opens the dialog without a pool to edit. The callback reads each field of the
    // result and creates the pool from them.
    auto* dialog = new CreatePoolDialog(std::nullopt, [this](const PoolDialogResult& result) {
        scope_.userMessages().attempt(QStringLiteral("create the pool"), [&] {
            scope_.prompts().createPool(result.name, result.description, result.mode, result.enabled, result.priority);
        });
    }, this);
    // With this attribute each request gets its own dialog, which is freed on close. open()
    // returns at once, so this method ends while the dialog is still up.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PromptsTab::openEditPoolDialog(const QString& poolId)
{
    // An id that no longer names a pool opens nothing.
    const std::optional<PromptPool> pool = scope_.prompts().state().pool(poolId);
    if (!pool)
        return;
    auto* dialog = new CreatePoolDialog(pool, [this, poolId](const PoolDialogResult& result) {
        // The pool as it is now: a delivery may have moved its cursor while the dialog was open.
        const std::optional<PromptPool> current = scope_.prompts().state().pool(poolId);
        if (!current)
            return;
        // The outer optional of the description is always set here, so the dialog's value is
        // passed on even when it is empty. The app clock goes in as well.
        const PromptPool edited = current->copyWith({.name = result.name,
                                                     .description = std::optional<std::optional<QString>>(result.description),
                                                     .deliveryMode = result.mode,
                                                     .enabled = result.enabled,
                                                     .priority = result.priority},
                                                    scope_.clock());
        scope_.userMessages().attempt(QStringLiteral("save the pool"), [&] { scope_.prompts().updatePool(edited); });
    }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PromptsTab::openDeletePoolDialog(const QString& poolId)
{
    // poolId is captured by value because the callback runs later than this call, once the dialog
    // acts on it.
    auto* dialog = new DeletePoolDialog([this, poolId] {
        scope_.userMessages().attempt(QStringLiteral("delete the pool"), [&] { scope_.prompts().deletePool(poolId); });
    }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Returns nothing when the chooser is cancelled or reading throws an Error. Errors are reported
// here, so the import dialog only sees the absence of text.
std::optional<QString> PromptsTab::readDocumentFile()
{
    std::optional<QString> text;
    try {
        const std::optional<QString> path = scope_.plugins().fileChooser().chooseFile(QStringLiteral("Import Pool"));
        if (path)
            text = readPoolDocumentFile(*path);
    } catch (const Error& error) {
        scope_.userMessages().show(QStringLiteral("Import failed: ") + error.message());
    }
    return text;
}

void PromptsTab::openImportDialog()
{
    // The first callback reads a file when the dialog asks for one; the second imports the text
    // the dialog settles on.
    auto* dialog = new ImportPoolDialog([this] { return readDocumentFile(); },
                                        [this](const QString& text) { importText(text); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PromptsTab::importText(const QString& text)
{
    try {
        // Bad JSON reaches the user as "Import failed: " and the Error's message, not through
        // attempt.
        scope_.prompts().importFromJson(text);
    } catch (const Error& error) {
        scope_.userMessages().show(QStringLiteral("Import failed: ") + error.message());
    }
}

void PromptsTab::getPrompt(const QString& poolId)
{
    std::optional<JournalPrompt> prompt;
    // attempt returns false when the draw did not go through, and then nothing more happens here.
    if (!scope_.userMessages().attempt(QStringLiteral("get a prompt"),
                                       [&] { prompt = scope_.prompts().getNextPrompt(poolId); }))
        return;
    // An empty result is not a failure; it means the pool had nothing to deliver.
    if (!prompt) {
        scope_.userMessages().show(QStringLiteral("No available prompts (all may be on cooldown)"));
        return;
    }
    // The pool may have no entry under this id by now; the dialog then shows an empty name.
    const std::optional<PromptPool> pool = scope_.prompts().state().pool(poolId);
    // Copied out of the optional so the write callback holds its own prompt.
    const JournalPrompt delivered = *prompt;
    auto* dialog = new PromptDeliveryDialog(
        pool ? pool->name() : QString(), delivered,
        // After the dialog has closed: the next one opens over the tab, not over this one.
        [this, poolId] { QTimer::singleShot(0, this, [this, poolId] { getPrompt(poolId); }); },
        [this, delivered] { writeEntry(delivered); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PromptsTab::writeEntry(const JournalPrompt& prompt)
{
    std::optional<JournalEntry> entry;
    // Creation can fail with an error, which attempt handles, or return no entry, which gets the
    // journal message below.
    if (!scope_.userMessages().attempt(QStringLiteral("create an entry"),
                                       [&] { entry = writeEntryFromPrompt(scope_.entryOpener(), prompt); }))
        return;
    if (!entry)
        scope_.userMessages().show(QStringLiteral("Select a journal first"));
}

} // namespace penwick
