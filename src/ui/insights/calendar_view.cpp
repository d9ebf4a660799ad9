/*
 * Lays out a month header, a month grid and a stacked day list, and routes every change through
 * rebuild. The navigation methods and toggleDay set currentMonth_ and selected_ before calling
 * rebuild. rebuild refreshes the shared InsightSnapshot, gives the grid a per-day count callback
 * and gives the list model the selected day's entries. Entry and journal changes and showEvent
 * also call rebuild, which returns at once while the widget is hidden. Opening an entry, by click
 * or Enter, goes through the scope's entry opener inside userMessages().attempt.
 */
#include "ui/insights/calendar_view.h"

#include "providers/app_scope.h"
#include "providers/entry_opener.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/user_message_provider.h"
#include "services/calendar_month.h"
#include "services/insight_snapshot.h"
#include "ui/insights/day_entry_list.h"
#include "ui/insights/month_grid.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/round_icon_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penwick {

namespace {

constexpr int kMargin = 24;
// The values double as stack indices, matching the order the two pages are inserted below.
enum DayListPage { emptyDayPage, entriesPage };

QString monthTitle(QDate month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // names is indexed by month() - 1, so only a valid date is expected. The year is zero-padded
    // to four digits, so year 987 shows as "0987".
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(names[month.month() - 1])).arg(month.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

CalendarView::CalendarView(AppScope& scope, InsightSnapshot& snapshot, QWidget* parent)
    : QWidget(parent), scope_(scope), snapshot_(snapshot)
{
    setObjectName(QStringLiteral("calendarView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 16, kMargin, 0);
    column->setSpacing(12);
    column->addWidget(buildHeader());

    grid_ = new MonthGrid;
    connect(grid_, &MonthGrid::dayClicked, this, &CalendarView::toggleDay);
    column->addWidget(grid_);

    dayList_ = new QStackedWidget;
    dayList_->setObjectName(QStringLiteral("dayList"));
    auto* empty = new ThemedLabel(QStringLiteral("No entries on this day."), 14, ColorRole::textMuted);
    empty->setObjectName(QStringLiteral("noEntriesOnDay"));
    empty->setAlignment(Qt::AlignCenter);
    dayList_->insertWidget(emptyDayPage, empty);

    model_ = new DayEntryModel(this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("dayEntryList"));
    list_->setModel(model_);
    list_->setItemDelegate(new DayEntryDelegate(list_));
    list_->setMouseTracking(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setAutoFillBackground(false);
    list_->viewport()->setAutoFillBackground(false);
    // Mouse tracking and the hover attribute on the viewport let the delegate see the mouse-over
    // state for its hover tint.
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    useThinScrollBar(*list_->verticalScrollBar(), 8, 2);
    // The filter lets CalendarView catch Enter on the list before the view handles it.
    list_->installEventFilter(this);
    connect(list_, &QAbstractItemView::clicked, this, &CalendarView::openEntry);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, list_->viewport(), qOverload<>(&QWidget::update));
    dayList_->insertWidget(entriesPage, list_);
    // Stretch 1 gives the day list all the height left below the grid.
    column->addWidget(dayList_, 1);
    column->addStretch(0);

    connect(&scope_.entries(), &NotifierBase::changed, this, &CalendarView::rebuild);
    connect(&scope_.journals(), &NotifierBase::changed, this, &CalendarView::rebuild);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    // While the widget is still hidden this rebuild returns early, and the first showEvent fills
    // the view.
    startAtCurrentMonth();
}

CalendarView::~CalendarView() = default;

QWidget* CalendarView::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* back = new RoundIconButton(MaterialIcons::chevronLeft, 24, ColorRole::text, QStringLiteral("Previous month"));
    back->setObjectName(QStringLiteral("previousMonth"));
    connect(back, &QAbstractButton::clicked, this, &CalendarView::showPreviousMonth);
    row->addWidget(back);
    monthTitle_ = new ThemedLabel(QString(), 18, ColorRole::text, QFont::DemiBold);
    monthTitle_->setObjectName(QStringLiteral("monthTitle"));
    monthTitle_->setAlignment(Qt::AlignCenter);
    monthTitle_->setElided(true);  // a narrow window cuts the title rather than widening the tab
    row->addWidget(monthTitle_, 1);
    auto* today = new FlatButton(0, 0, QStringLiteral("Today"), ColorRole::accent);
    today->setObjectName(QStringLiteral("todayButton"));
    connect(today, &QAbstractButton::clicked, this, &CalendarView::showToday);
    row->addWidget(today);
    auto* forward = new RoundIconButton(MaterialIcons::chevronRight, 24, ColorRole::text, QStringLiteral("Next month"));
    forward->setObjectName(QStringLiteral("nextMonth"));
    connect(forward, &QAbstractButton::clicked, this, &CalendarView::showNextMonth);
    row->addWidget(forward);
    return header;
}

void CalendarView::startAtCurrentMonth()
{
    const QDate today = scope_.clock().today();
    // The stored month is normalised to its first day, whatever today's day is.
    currentMonth_ = QDate(today.year(), today.month(), 1);
    selected_.reset();
    rebuild();
}

void CalendarView::showPreviousMonth()
{
    currentMonth_ = CalendarMonth::previousMonth(currentMonth_);
    selected_.reset();
    rebuild();
}

void CalendarView::showNextMonth()
{
    currentMonth_ = CalendarMonth::nextMonth(currentMonth_);
    selected_.reset();
    rebuild();
}

void CalendarView::showToday()
{
    const QDate today = scope_.clock().today();
    currentMonth_ = QDate(today.year(), today.month(), 1);
    // Unlike the arrows, which clear the selection, Today both moves to this month and selects
    // today.
    selected_ = today;
    rebuild();
}

void CalendarView::toggleDay(QDate day)
{
    // Clicking the selected day clears the selection, and clicking any other day replaces it.
    if (selected_ == day)
        selected_.reset();
    else
        selected_ = day;
    rebuild();
}

void CalendarView::rebuild()
{
    // Hidden, the view reads nothing: at start-up the entries are decoded by the index rebuild
    // in the background, and showing the view rebuilds it.
    if (!isVisible())
        return;
    // The snapshot is refreshed inside attempt before the title, counts or day list are read from
    // it.
    scope_.userMessages().attempt(QStringLiteral("read the entries for the calendar"), [this] { snapshot_.refresh(); });
    monthTitle_->setFullText(monthTitle(currentMonth_));
    grid_->setMonth(CalendarMonth(currentMonth_, [this](QDate day) { return snapshot_.countOn(day); }),
                    scope_.clock().today(), selected_);
    // With no selection the whole day list is hidden and the model is emptied, so no stale rows
    // remain.
    dayList_->setVisible(selected_.has_value());
    if (!selected_) {
        model_->setEntries({});
        return;
    }
    model_->setEntries(snapshot_.entriesOn(*selected_));
    // An empty day switches to the message page instead of an empty list.
    dayList_->setCurrentIndex(model_->rowCount() == 0 ? emptyDayPage : entriesPage);
}

void CalendarView::openEntry(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString entryId = index.data(DayEntryModel::EntryIdRole).toString();
    // entryId is read from the model before the call, and attempt receives the open request.
    scope_.userMessages().attempt(QStringLiteral("open the entry"), [&] { scope_.entryOpener().openEntry(entryId); });
}

bool CalendarView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter only opens an entry when the list has a current row. Other keys, and Enter with no
        // current row, go on to the base filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentIndex().isValid()) {
            openEntry(list_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalendarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
}

void CalendarView::paintEvent(QPaintEvent*)
{
    // The background is filled here because the list and its viewport do not fill their own.
    QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::background));
}

} // namespace penwick
