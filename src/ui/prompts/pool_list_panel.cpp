/*
 * Shows the pool list of the prompts tab and turns the add menu's choices into actions. The
 * constructor builds a two-page stack, an empty view and a scrolling column of tiles, and ties
 * render() to the prompt provider's change signal. render() keeps one PoolTile per pool, matched
 * by position, and re-displays every tile on each change. A tile's select and toggle go straight
 * to the provider, while edit and delete are forwarded as signals; the add menu is rebuilt at
 * every opening and routes a string value through chooseMenuValue().
 */
#include "ui/prompts/pool_list_panel.h"

#include "providers/app_scope.h"
#include "providers/prompt_provider.h"
#include "providers/user_message_provider.h"
#include "ui/kit/menu_look.h"
#include "ui/kit/round_icon_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/prompts/glyph_icon.h"
#include "ui/prompts/pool_tile.h"
#include "ui/prompts/prompt_icons.h"
#include "ui/prompts/prompts_texts.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penwick {
namespace {

// Starter-pack entries carry this prefix plus the pack key, so chooseMenuValue() can tell them
// from "new" and "import": for key "x" the value is "starter_x", and mid(8) gives back "x".
const QString kStarterPrefix = QStringLiteral("starter_");

// Page 0 of the body stack, shown by render() when there are no pools; the stretches above and
// below centre the icon, title and note vertically.
QWidget* emptyView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noPoolsView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addStretch(1);
    auto* icon = new ThemedLabel(MaterialIcons::glyph(prompt_icons::folder), 48, ColorRole::textMuted);
    icon->setFont(MaterialIcons::font(48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new ThemedLabel(QStringLiteral("No prompt pools yet"), 14, ColorRole::textMuted, QFont::Medium);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* note = new ThemedLabel(QStringLiteral("Create one or load a starter pack"), 12, ColorRole::textMuted);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch(1);
    return view;
}

} // namespace

PoolListPanel::PoolListPanel(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("poolListPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 8, 8);
    header->addWidget(new ThemedLabel(QStringLiteral("Prompt Pools"), 16, ColorRole::text, QFont::Bold), 1);
    add_ = new RoundIconButton(MaterialIcons::add, 20, ColorRole::accent, QStringLiteral("Add pool"));
    add_->setObjectName(QStringLiteral("addPoolButton"));
    connect(add_, &QAbstractButton::clicked, this, &PoolListPanel::openAddMenu);
    header->addWidget(add_);
    column->addLayout(header);

    // Page order matters: render() picks index 0 for the empty view and index 1 for the scroll
    // area.
    body_ = new QStackedWidget;
    body_->addWidget(emptyView());
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("poolList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    tileColumn_ = new QVBoxLayout(list);
    tileColumn_->setContentsMargins(0, 0, 0, 0);
    tileColumn_->setSpacing(0);
    // The trailing stretch keeps the tiles packed at the top; render() inserts each new tile
    // before it.
    tileColumn_->addStretch(1);
    scroll->setWidget(list);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->verticalScrollBar(), 6);
    body_->addWidget(scroll);
    column->addWidget(body_, 1);

    // render() is also run once here because changed reports only later changes.
    connect(&scope_.prompts(), &NotifierBase::changed, this, &PoolListPanel::render);
    render();
}

QList<PoolTile*> PoolListPanel::tiles() const { return tiles_; }

void PoolListPanel::render()
{
    // Tiles are matched to pools by position: the tile count is first grown or shrunk to the pool
    // count, then tile i displays pool i, so a removal or reordering only relabels existing tiles.
    const PromptState& state = scope_.prompts().state();
    body_->setCurrentIndex(state.pools.isEmpty() ? 0 : 1);
    while (tiles_.size() < state.pools.size()) {
        auto* tile = new PoolTile;
        connect(tile, &PoolTile::selectRequested, this, [this](const QString& id) { scope_.prompts().selectPool(id); });
        connect(tile, &PoolTile::toggleRequested, this, [this](const QString& id) {
            // The toggle runs through attempt() under the label "change the pool", so a failure is
            // handled by the user message provider.
            scope_.userMessages().attempt(QStringLiteral("change the pool"),
                                          [&] { scope_.prompts().togglePoolEnabled(id); });
        });
        connect(tile, &PoolTile::editRequested, this, &PoolListPanel::editRequested);
        connect(tile, &PoolTile::deleteRequested, this, &PoolListPanel::deleteRequested);
        // Index tiles_.size() puts the new tile after the existing ones and before the stretch.
        tileColumn_->insertWidget(tiles_.size(), tile);
        tile->show();  // the list may be on screen already
        tiles_.append(tile);
    }
    while (tiles_.size() > state.pools.size()) {
        // Later: the tile may be the one whose menu or eye started this change.
        PoolTile* gone = tiles_.takeLast();
        // Hidden at once so it leaves the visible list before the deferred deletion runs.
        gone->hide();
        gone->deleteLater();
    }
    // Runs for every tile, new or reused, so each one's selection and enabled look follow the
    // current state.
    for (qsizetype i = 0; i < state.pools.size(); ++i)
        tiles_[i]->display(state.pools[i], state.selectedPoolId == state.pools[i].id());
}

QMenu* PoolListPanel::buildAddMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("addPoolMenu"));
    useMenuLook(*menu);
    // Each entry keeps its value as action data and hands the same value, captured by copy, to
    // chooseMenuValue() when triggered.
    const auto addEntry = [this, menu](char16_t icon, const QString& label, const QString& value) {
        QAction* action = menu->addAction(glyphIcon(icon, ColorRole::accent), label);
        action->setData(value);
        connect(action, &QAction::triggered, this, [this, value] { chooseMenuValue(value); });
    };
    addEntry(prompt_icons::addCircle, QStringLiteral("New Pool"), QStringLiteral("new"));
    addEntry(prompt_icons::download, QStringLiteral("Import from JSON"), QStringLiteral("import"));
    menu->addSeparator();
    // A disabled action serves as the caption above the starter packs; it has no value and cannot
    // be triggered.
    menu->addAction(QStringLiteral("Starter Packs"))->setEnabled(false);
    for (const QString& key : PromptNotifier::starterPackNames())
        addEntry(MaterialIcons::autoAwesome, starterPackLabel(key), kStarterPrefix + key);
    return menu;
}

void PoolListPanel::openAddMenu()
{
    QMenu* menu = buildAddMenu();
    // Delete-on-close frees the menu after each use, so every opening builds a fresh one from the
    // current starter pack names.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The global position of the button's bottom-left corner, so the menu opens just below it.
    menu->popup(add_->mapToGlobal(QPoint(0, add_->height())));
}

// A value that is not "new", "import" or prefixed with kStarterPrefix does nothing.
void PoolListPanel::chooseMenuValue(const QString& value)
{
    if (value == QStringLiteral("new")) {
        emit newPoolRequested();
    } else if (value == QStringLiteral("import")) {
        emit importRequested();
    } else if (value.startsWith(kStarterPrefix)) {
        const QString key = value.mid(kStarterPrefix.size());
        // The pack is loaded here rather than signalled to the tab; attempt() handles a failure
        // under "add the starter pack".
        scope_.userMessages().attempt(QStringLiteral("add the starter pack"),
                                      [&] { scope_.prompts().loadStarterPack(key); });
    }
}

} // namespace penwick
