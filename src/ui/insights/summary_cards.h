#pragma once
// SummaryCards: the four figures at the top of the statistics panel (entries, words, words per
// entry, streak), each on a card with an icon, a large value and a caption, wrapping onto more
// lines when the panel is narrow.

#include <QList>
#include <QString>
#include <QWidget>

namespace penwick {

struct Stats;

struct SummaryFigure {
    char16_t icon;
    QString value;
    QString caption;
};

// "Total Entries", "Total Words" (compact), "Avg. Words/Entry", "Writing Streak" (" days").
QList<SummaryFigure> summaryFigures(const Stats& stats);

class SummaryCards final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardMinWidth = 160;
    static constexpr int kCardHeight = 104;
    static constexpr int kGap = 12;

    explicit SummaryCards(QWidget* parent = nullptr);

    void setFigures(QList<SummaryFigure> figures);
    const QList<SummaryFigure>& figures() const { return figures_; }
    // Cards per line at width.
    static int columnsAt(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<SummaryFigure> figures_;
};

} // namespace penwick
