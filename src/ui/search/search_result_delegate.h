#pragma once
// SearchResultDelegate: paints one row of the result list from the theme: title and journal
// badge, the highlighted snippet, the date and the relevance dots.

#include <QStyledItemDelegate>

namespace penwick {

// Contract: rows are kRowHeight high and paint from SearchResultModel's roles in the colours of
// CurrentTheme: the title semi-bold in the text colour cut with an ellipsis, at its right the
// journal badge (accent on accent at 12 %); the snippet highlighted for the model's query in at
// most two lines, cut with an ellipsis; a calendar icon and the date in muted text, and at the
// far right the relevance dots. A wash lies under the row under the mouse and the current row;
// a 1 px border-colour divider separates rows.
class SearchResultDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 104;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace penwick
