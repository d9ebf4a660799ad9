#pragma once
// MonthGrid: the calendar's day headers and the days of one month, each shaded by how many
// entries were written on it, with today outlined and the selected day marked.

#include "services/calendar_month.h"

#include <QDate>
#include <QWidget>

#include <optional>

namespace penwick {

// Contract: draws the month it is given, Monday first, blank cells before the first and after the
// last day; a click on a day emits dayClicked, a click on a blank cell nothing. Its height
// follows the number of rows.
class MonthGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kCellHeight = 44;
    static constexpr int kGap = 4;

    explicit MonthGrid(QWidget* parent = nullptr);

    void setMonth(CalendarMonth month, QDate today, std::optional<QDate> selected);
    const CalendarMonth& month() const { return month_; }

    // The cell of the day, in widget coordinates; empty for a day not in the month.
    QRect cellRect(QDate day) const;
    QRect cellRectAt(int index) const;

signals:
    void dayClicked(QDate day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CalendarMonth month_;
    QDate today_;
    std::optional<QDate> selected_;
};

} // namespace penwick
