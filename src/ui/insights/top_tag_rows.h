#pragma once
// TopTagRows: the most used tags, one row each: the name, a bar filled to count / max of its
// track, and the count.

#include "services/entry_statistics.h"

#include <QWidget>

namespace penwick {

class TopTagRows final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 28;
    static constexpr int kNameWidth = 110;
    static constexpr int kCountWidth = 40;

    explicit TopTagRows(QWidget* parent = nullptr);

    void setTags(QList<TagCount> tags);
    // The filled share of a row's track: count / max of the largest count (at least 1).
    static double fillShare(const QList<TagCount>& tags, qsizetype row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TagCount> tags_;
};

} // namespace penwick
