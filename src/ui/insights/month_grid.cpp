/*
 * Paints a seven-column calendar of one CalendarMonth and turns left clicks on days into
 * dayClicked. setMonth stores the month, today and the selection, fixes the widget height from the
 * row count and schedules a repaint. paintEvent and mouseReleaseEvent both map a cell index to its
 * rectangle through cellRectAt, so drawing and hit-testing agree. Cells with an invalid date are
 * blanks, neither drawn nor clickable, and theme changes trigger a repaint.
 */
#include "ui/insights/month_grid.h"

#include "ui/insights/chart_ink.h"
#include "ui/theme/current_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace penwick {

namespace {

constexpr int kDotSize = 5;
constexpr int kDotGap = 3;
const char* const kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

} // namespace

// month_ is built from January 2000 with a callback returning 0 for any date until setMonth
// replaces it.
MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent), month_(QDate(2000, 1, 1), [](QDate) { return 0; })
{
    setObjectName(QStringLiteral("monthGrid"));
    setCursor(Qt::PointingHandCursor);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void MonthGrid::setMonth(CalendarMonth month, QDate today, std::optional<QDate> selected)
{
    month_ = std::move(month);
    today_ = today;
    selected_ = selected;
    // Header plus the rows plus a gap between rows: 6 rows give 28 + 6 * 44 + 5 * 4 = 312 pixels.
    setFixedHeight(kHeaderHeight + month_.rows() * kCellHeight + (month_.rows() - 1) * kGap);
    update();
}

QRect MonthGrid::cellRectAt(int index) const
{
    // The seven columns share the width left after six gaps, kept fractional so rounding spreads
    // evenly. At width 300 a column is about 39.43 wide and column 1 spans x = 43 to 82.
    const double width = double(this->width() - 6 * kGap) / 7;
    // Indices run row by row: index 9 is column 2 of row 1.
    const int column = index % 7;
    const int row = index / 7;
    const int left = int(column * (width + kGap));
    const int right = int((column + 1) * (width + kGap) - kGap);
    return QRect(left, kHeaderHeight + row * (kCellHeight + kGap), right - left, kCellHeight);
}

QRect MonthGrid::cellRect(QDate day) const
{
    // Linear search: the first cell with the date gives the index, and a date not in the month
    // yields an empty QRect.
    const QList<CalendarCell>& cells = month_.cells();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].date == day)
            return cellRectAt(int(i));
    }
    return {};
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(chartFont(12, QFont::DemiBold));
    painter.setPen(roles.textMuted());
    // The headers reuse the first row's column bounds so they line up with the cells below.
    for (int column = 0; column < 7; ++column) {
        const QRect cell = cellRectAt(column);
        painter.drawText(QRect(cell.left(), 0, cell.width(), kHeaderHeight), Qt::AlignCenter,
                         QString::fromLatin1(kDayNames[column]));
    }

    const QList<CalendarCell>& cells = month_.cells();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const CalendarCell& cell = cells[i];
        // Blank padding cells carry an invalid date and are skipped.
        if (!cell.date.isValid())
            continue;
        const QRectF box = cellRectAt(int(i));
        const bool isToday = cell.date == today_;
        const bool isSelected = selected_ && *selected_ == cell.date;

        painter.setPen(Qt::NoPen);
        // The selection tint wins over the entry shade; unselected days without entries get no
        // fill.
        if (isSelected)
            painter.setBrush(withOpacity(roles.accent(), 0.25));
        else if (cell.entries > 0)
            painter.setBrush(withOpacity(roles.accent(), month_.shade(cell.entries)));
        else
            painter.setBrush(Qt::NoBrush);
        // Today adds a 1.5-pixel accent outline on top of whichever fill was chosen.
        if (isToday)
            painter.setPen(QPen(roles.accent(), 1.5));
        // The 0.75 inset keeps the half of the outline's stroke that lies outside the path within
        // the cell.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);

        painter.setFont(chartFont(14, isToday || isSelected ? QFont::Bold : QFont::Normal));
        painter.setPen(isToday || isSelected ? roles.accent() : roles.text());
        painter.drawText(QRectF(box.left(), box.top() + 5, box.width(), 20), Qt::AlignCenter,
                         QString::number(cell.date.day()));

        // The dots are centred as a row: 3 dots span 3 * 5 + 2 * 3 = 21 pixels, starting 10.5 left
        // of the cell's centre, 30 pixels below its top.
        const int dots = CalendarMonth::dots(cell.entries);
        if (dots > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(roles.accent());
            const double span = dots * kDotSize + (dots - 1) * kDotGap;
            double x = box.center().x() - span / 2;
            for (int d = 0; d < dots; ++d, x += kDotSize + kDotGap)
                painter.drawEllipse(QRectF(x, box.top() + 30, kDotSize, kDotSize));
        }
    }
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Only left-button releases select a day.
    if (event->button() != Qt::LeftButton)
        return;
    const QList<CalendarCell>& cells = month_.cells();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // The rectangles come from cellRectAt as in painting; the first hit ends the search, and
        // the gaps between cells belong to no day.
        if (cells[i].date.isValid() && cellRectAt(int(i)).contains(event->position().toPoint())) {
            emit dayClicked(cells[i].date);
            return;
        }
    }
}

} // namespace penwick
