/*
 * Builds a row with a sort button that pops up a menu of orders, a stretch, and two filter chips.
 * Each control is wired straight to the EntryListNotifier. Clicks only ask the notifier for a
 * change. The button label and the chip states are set from a state only when showState is called,
 * so the row mirrors the notifier rather than keeping its own sort or filter state.
 */
#include "ui/entries/sort_filter_row.h"

#include "models/journal_sort_order.h"
#include "providers/entry_provider.h"
#include "ui/entries/entry_list_texts.h"
#include "ui/entries/filter_chip.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/menu_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QMenu>

namespace penwick {
namespace {

constexpr int kLabelSize = 11;
constexpr int kSortIconSize = 14;

} // namespace

EntryListPanel::SortFilterRow::SortFilterRow(EntryListNotifier& entries, QWidget* parent)
    : QWidget(parent), entries_(entries)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    // The label starts as dateDesc's text until the first showState brings in the real order.
    sortButton_ = new FlatButton(MaterialIcons::sort, kSortIconSize,
                                 entry_list_texts::sortLabel(JournalSortOrder::dateDesc), ColorRole::textMuted);
    sortButton_->setObjectName(QStringLiteral("sortButton"));
    sortButton_->setTextFont(kLabelSize, QFont::Normal);
    row->addWidget(sortButton_);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("sortMenu"));
    // Each action's lambda captures its own order by value, so choosing an item passes exactly
    // that order to setSortOrder.
    for (JournalSortOrder order : kJournalSortOrders) {
        QAction* action = menu_->addAction(entry_list_texts::sortLabel(order));
        connect(action, &QAction::triggered, this, [this, order] { entries_.setSortOrder(order); });
    }
    useMenuLook(*menu_);
    connect(sortButton_, &QAbstractButton::clicked, this, &SortFilterRow::openMenu);

    row->addStretch(1);
    pinnedFilter_ = new FilterChip(MaterialIcons::pushPin);
    pinnedFilter_->setObjectName(QStringLiteral("pinnedFilter"));
    pinnedFilter_->setAccessibleName(QStringLiteral("Pinned"));
    connect(pinnedFilter_, &QAbstractButton::clicked, this, [this] { entries_.togglePinnedFilter(); });
    row->addWidget(pinnedFilter_);
    bookmarkedFilter_ = new FilterChip(MaterialIcons::bookmark);
    bookmarkedFilter_->setObjectName(QStringLiteral("bookmarkedFilter"));
    bookmarkedFilter_->setAccessibleName(QStringLiteral("Bookmarked"));
    connect(bookmarkedFilter_, &QAbstractButton::clicked, this, [this] { entries_.toggleBookmarkedFilter(); });
    row->addWidget(bookmarkedFilter_);
}

void EntryListPanel::SortFilterRow::showState(const EntryListState& state)
{
    const QString label = entry_list_texts::sortLabel(state.sortOrder());
    // The label is only replaced when it differs. updateGeometry is needed because a longer or
    // shorter label changes the button's size hint.
    if (sortButton_->text() != label) {
        sortButton_->setText(label);
        sortButton_->setAccessibleName(label);
        sortButton_->updateGeometry();
    }
    // The chips are set on every call, so a filter toggled elsewhere still shows here.
    pinnedFilter_->setOn(state.showPinnedOnly());
    bookmarkedFilter_->setOn(state.showBookmarkedOnly());
}

void EntryListPanel::SortFilterRow::openMenu()
{
    // The menu pops up at the button's bottom-left corner, mapped to screen coordinates.
    menu_->popup(sortButton_->mapToGlobal(QPoint(0, sortButton_->height())));
}

} // namespace penwick
