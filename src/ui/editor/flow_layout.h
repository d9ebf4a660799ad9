#pragma once
// FlowLayout: lays its items out left to right with a fixed spacing, either wrapping onto
// further rows when the width runs out or keeping them all on one row. Private to the editor.

#include <QLayout>
#include <QList>

namespace penwick::editor {

// Contract: items keep the order added and their size hints. Wrapping, an item that would pass
// the right edge starts a new row (an item wider than the whole width sits alone on its row);
// the height follows the width (heightForWidth). Not wrapping, all items share one row and the
// minimum width is that row's width, so a scroll area around the layout scrolls it.
class FlowLayout final : public QLayout {
public:
    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void setWrapping(bool wrapping);
    bool isWrapping() const { return wrapping_; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return wrapping_; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (or only measures when place is false); returns the height used.
    int arrange(const QRect& rect, bool place) const;
    QSize singleRowSize() const;

    QList<QLayoutItem*> items_;
    int spacing_;
    bool wrapping_ = true;
};

} // namespace penwick::editor
