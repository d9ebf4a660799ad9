/*
 * Builds the list body. CardColumnBase grows its vertical layout through the card factory only
 * when a render asks for an index it lacks, and showFirst switches visibility so that only the
 * first count cards show. CardListBody stacks three pages: a centred spinner, the given empty view
 * and a scroll area. The first column adopted becomes the scroll area's widget; later ones wait as
 * hidden children of the scroll area until showColumn swaps them in.
 */
#include "ui/kit/card_list_body.h"

#include "ui/kit/scroll_look.h"
#include "ui/theme/progress_spinner.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace penwick {

CardColumnBase::CardColumnBase(QMargins padding, int spacing, std::function<QWidget*()> makeCard, QWidget* parent)
    : QWidget(parent), makeCard_(std::move(makeCard)), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(padding);
    layout_->setSpacing(spacing);
    layout_->addStretch(1);
}

QWidget* CardColumnBase::cardAt(qsizetype index)
{
    // Grows the list one card at a time until index exists, so every earlier index is filled too;
    // e.g. with 2 cards and index 4, cards 2, 3 and 4 are made.
    while (cards_.size() <= index) {
        QWidget* card = makeCard_();
        // Each new card starts hidden so that showFirst alone decides what shows. Inserting at
        // cards_.size() keeps layout order the same as list order.
        card->hide();
        layout_->insertWidget(int(cards_.size()), card);  // before the closing stretch
        cards_.append(card);
    }
    return cards_[index];
}

void CardColumnBase::showFirst(qsizetype count)
{
    // Expects count to be no larger than cards_.size(); render makes sure of this by calling
    // cardAt for each index first.
    for (qsizetype i = 0; i < count; ++i)
        if (cards_[i]->isHidden())
            cards_[i]->show();
    // Only the cards shown last time can be visible past count.
    for (qsizetype i = count; i < std::max(shown_, count) && i < cards_.size(); ++i)
        if (!cards_[i]->isHidden())
            cards_[i]->hide();
    // Remembering the count bounds the next hide pass; e.g. showing 10 and then 3 hides cards 3 to
    // 9, while showing 3 and then 5 hides nothing.
    shown_ = count;
}

CardListBody::CardListBody(QWidget* emptyView, int spinnerDiameter, QWidget* parent)
    : QStackedWidget(parent), loading_(new QWidget), empty_(emptyView), scroll_(new QScrollArea)
{
    auto* loadingLayout = new QVBoxLayout(loading_);
    loadingLayout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new ProgressSpinner(spinnerDiameter);
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    addWidget(loading_);
    addWidget(empty_);

    scroll_->setFrameShape(QFrame::NoFrame);
    // Resizable, so the column follows the viewport's width; with the horizontal bar off there is
    // no sideways scrolling.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useClearBackground(*scroll_);
    addWidget(scroll_);
}

void CardListBody::adopt(CardColumnBase* column)
{
    // Only the first column becomes the scroll area's widget. Later ones are parented to the
    // scroll area and hidden, keeping their cards until showColumn shows them.
    if (scroll_->widget()) {
        column->setParent(scroll_);
        column->hide();
        return;
    }
    scroll_->setWidget(column);
    column->setAutoFillBackground(false);  // setWidget turns it on
}

void CardListBody::showState(bool loading, qsizetype count)
{
    // Loading wins over count: the spinner shows even when count is positive.
    if (loading)
        setCurrentWidget(loading_);
    else if (count == 0)
        setCurrentWidget(empty_);
    else
        setCurrentWidget(scroll_);
}

void CardListBody::showColumn(CardColumnBase& column)
{
    if (scroll_->widget() == &column)
        return;
    // The current column is taken back first because setWidget would otherwise destroy it. It
    // stays a hidden child of the scroll area.
    QWidget* other = scroll_->takeWidget();
    other->setParent(scroll_);
    other->hide();
    scroll_->setWidget(&column);
    // Cleared again for the same reason as in adopt, so the panel's background shows through.
    column.setAutoFillBackground(false);
    column.show();
}

} // namespace penwick
