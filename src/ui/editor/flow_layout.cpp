/*
 * Lays out owned items left to right in the order added. arrange does both jobs: it only measures
 * for heightForWidth and places items for setGeometry, and it starts new rows only while wrapping_
 * is set. sizeHint is always the single-row size. minimumSize falls to the widest item only while
 * wrapping, so a non-wrapping layout asks for its full row width.
 */
#include "ui/editor/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace penwick::editor {

FlowLayout::FlowLayout(int spacing, QWidget* parent) : QLayout(parent), spacing_(spacing) {}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, so each one is taken out and deleted.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setWrapping(bool wrapping)
{
    if (wrapping == wrapping_)
        return;
    wrapping_ = wrapping;
    // Sizes and height-for-width change with the mode, so the parent must ask for them again.
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::singleRowSize() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        // Spacing goes only between items: three 30-pixel items with spacing 4 give 98.
        width += (width > 0 ? spacing_ : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::sizeHint() const { return singleRowSize(); }

QSize FlowLayout::minimumSize() const
{
    if (!wrapping_)
        return singleRowSize();
    QSize size;
    for (QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        // Checking x past the row start keeps an oversized item alone on its row. area.right() + 1
        // is the exclusive edge: in a 100-wide area, an item at x 80 that is 24 wide reaches 104
        // and wraps.
        if (wrapping_ && x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing_;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    // Measured from rect's top, so both the top and bottom margins are counted.
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace penwick::editor
