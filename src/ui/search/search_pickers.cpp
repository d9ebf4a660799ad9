/*
 * Builds the three search filter dialogs on shared helpers: dialogColumn gives each dialog its
 * titled column layout, and scrolled puts long content in a fixed 300 px square with a thin
 * vertical scroll bar. Each dialog captures the incoming filters and onApply by value in its
 * handlers, and onApply is called only from those handlers, each time right after accept(). The
 * date picker keeps its state in first_ and last_: pick updates them, and showRange redraws the
 * calendar formats, the label and the Save button from them. The tag picker edits selection_
 * through its chips and reads it when Apply is clicked.
 */
#include "ui/search/search_pickers.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/search/search_filter_chip.h"
#include "ui/search/search_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kMargin = 24;
constexpr int kTitleSize = 18;
// Width and height of every scrolled list and of the no-tags label, the width hint of a journal
// row, and the base of the tag wrap width.
constexpr int kContentSide = 300;
constexpr int kRowHeight = 40;

ThemedLabel* dialogTitle(const QString& text)
{
    auto* title = new ThemedLabel(text, kTitleSize, ColorRole::text, QFont::DemiBold);
    title->setObjectName(QStringLiteral("dialogTitle"));
    return title;
}

// Sets the window title and installs a new column layout on the dialog itself, with the same text
// as its heading. The bottom margin is 16 px against 24 on the other sides. Callers add their
// content and then their button row to the returned layout.
QVBoxLayout* dialogColumn(ThemedDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin - 8);
    column->setSpacing(16);
    column->addWidget(dialogTitle(title));
    return column;
}

// The content is resized to the area's width and never scrolls sideways, so rows must fit 300 px
// across. The fixed 300 x 300 size keeps the dialog the same size however many rows it holds.
QScrollArea* scrolled(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->verticalScrollBar(), 8, 2);
    scroll->setFixedSize(kContentSide, kContentSide);
    return scroll;
}

// One choice of the journal picker: an icon and a title, bold when it is the current choice.
class PickerRow final : public KitButton {
public:
    // The text also becomes the button text and the accessible name, even though paintEvent draws
    // the title itself from text_.
    PickerRow(char16_t icon, ColorRole iconRole, const QString& text, bool bold)
        : icon_(icon), iconRole_(iconRole), text_(text), bold_(bold)
    {
        setText(text);
        setAccessibleName(text);
        setFixedHeight(kRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {kContentSide, kRowHeight}; }

protected:
    // Draws the whole row. Hovered, focused or pressed rows get a rounded wash (6 % of the text
    // colour, 10 % while pressed). The icon is centred in a 24 px box from x 8, and the title runs
    // from x 44 to 8 px before the right edge, elided to fit. For a 300 px row the title box is
    // 300 - 52 = 248 px wide.
    void paintEvent(QPaintEvent*) override
    {
        const TesselThemeExtension& roles = CurrentTheme::instance().roles();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (isHovered() || hasKeyboardFocus() || isDown())
            paintWash(painter, rect(), withAlpha(roles.text(), isDown() ? 0.10 : 0.06), 6);
        painter.setPen(CurrentTheme::color(iconRole_));
        painter.setFont(MaterialIcons::font(20));
        painter.drawText(QRect(8, 0, 24, height()), Qt::AlignCenter, MaterialIcons::glyph(icon_));
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(bold_ ? QFont::Bold : QFont::Normal);
        painter.setFont(f);
        painter.setPen(roles.text());
        const QRect textBox(44, 0, width() - 52, height());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(f).elidedText(text_, Qt::ElideRight, textBox.width()));
    }

private:
    char16_t icon_;
    ColorRole iconRole_;
    QString text_;
    bool bold_;
};

// Turns a day into the LocalDateTime the filters hold; it is used for both ends of a saved range
// and for the label text.
LocalDateTime startOf(QDate day) { return LocalDateTime(day, 0); }

} // namespace

JournalPickerDialog::JournalPickerDialog(const SearchFilters& filters, const QList<Journal>& journals,
                                         ApplyFilters onApply, QWidget* parent)
    : ThemedDialog(parent)
{
    setObjectName(QStringLiteral("journalPicker"));
    QVBoxLayout* column = dialogColumn(*this, QStringLiteral("Filter by Journal"));

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Each connection copies filters, onApply and the row's changes into its lambda, because the
    // constructor's reference parameters cannot be relied on when a row is clicked later. The
    // dialog is accepted before onApply runs, so it has closed by the time the caller reacts to
    // the new filters.
    const auto addRow = [&](PickerRow* row, const QString& name, const SearchFilterChanges& changes) {
        row->setObjectName(name);
        rows->addWidget(row);
        connect(row, &QAbstractButton::clicked, this, [this, onApply, filters, changes] {
            accept();
            if (onApply)
                onApply(filters.copyWith(changes));
        });
    };
    // This row clears the journal filter instead of naming a journal. It is bold exactly when no
    // journal id is set.
    SearchFilterChanges all;
    all.clearJournalId = true;
    addRow(new PickerRow(MaterialIcons::allInclusive, ColorRole::textMuted, QStringLiteral("All Journals"),
                         !filters.journalId()),
           QStringLiteral("allJournals"), all);
    for (const Journal& journal : journals) {
        SearchFilterChanges one;
        // Bold only for the journal the filter names. When the filter names a journal missing from
        // this list, no row is bold.
        one.journalId = journal.id();
        addRow(new PickerRow(MaterialIcons::book, ColorRole::accent, journal.title(), filters.journalId() == journal.id()),
               QStringLiteral("journalRow"), one);
    }
    // The stretch keeps a short list at the top of the 300 px area instead of spreading the rows
    // out.
    rows->addStretch(1);
    column->addWidget(scrolled(list));

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    buttons->addCancel();
    column->addLayout(buttons);
}

DateRangePickerDialog::DateRangePickerDialog(const SearchFilters& filters, QDate today, ApplyFilters onApply,
                                             QWidget* parent)
    : ThemedDialog(parent)
{
    setObjectName(QStringLiteral("dateRangePicker"));
    QVBoxLayout* column = dialogColumn(*this, QStringLiteral("Select Date Range"));

    rangeLabel_ = new ThemedLabel(QString(), 14, ColorRole::textMuted, QFont::Medium);
    rangeLabel_->setObjectName(QStringLiteral("rangeLabel"));
    column->addWidget(rangeLabel_);

    calendar_ = new QCalendarWidget;
    calendar_->setObjectName(QStringLiteral("rangeCalendar"));
    // Days outside the minimum and maximum are out of the calendar's range, so clicks on them
    // never reach pick.
    calendar_->setMinimumDate(firstDay());
    calendar_->setMaximumDate(today);
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    calendar_->setMinimumSize(320, 260);
    // The calendar is a stock widget: it draws from its palette in the theme's colours.
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPalette palette = calendar_->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        palette.setColor(role, roles.surface());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, roles.text());
    palette.setColor(QPalette::Highlight, roles.accent());
    // The selected day is drawn in the background colour on the accent.
    palette.setColor(QPalette::HighlightedText, roles.background());
    palette.setColor(QPalette::Disabled, QPalette::Text, roles.textMuted());
    calendar_->setPalette(palette);
    // Weekends in the text colour like other days, and the month arrows drawn from the icon font.
    QTextCharFormat weekend;
    weekend.setForeground(roles.text());
    calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
    // Renders an icon glyph, in the background colour, into a 20 px pixmap at the widget's device
    // pixel ratio, so it stays sharp on high-density screens.
    const auto arrow = [&](char16_t icon) {
        QPixmap pixmap(QSize(20, 20) * devicePixelRatioF());
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(roles.background());
        painter.setFont(MaterialIcons::font(20));
        painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, MaterialIcons::glyph(icon));
        return QIcon(pixmap);
    };
    // The month buttons are found by the calendar's internal object names. Each lookup is checked,
    // so a button that is not found keeps its stock arrow.
    if (auto* previous = calendar_->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(arrow(MaterialIcons::chevronLeft));
    if (auto* next = calendar_->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(arrow(MaterialIcons::chevronRight));
    column->addWidget(calendar_);

    // With a dateFrom the range reopens as it was: last_ is dateTo, or today when dateTo is
    // missing, and the calendar selects the last day. For example, dateFrom on day 3 with no
    // dateTo and today on day 20 gives a range of 3 to 20. A dateTo without a dateFrom is ignored,
    // and the dialog opens with nothing picked.
    if (filters.dateFrom()) {
        first_ = filters.dateFrom()->date();
        last_ = filters.dateTo() ? filters.dateTo()->date() : today;
        calendar_->setSelectedDate(*last_);
    } else {
        calendar_->setSelectedDate(today);
    }
    connect(calendar_, &QCalendarWidget::clicked, this, &DateRangePickerDialog::pick);
    // A second click soon after the first arrives as a double click, which the calendar reports
    // as activated instead of clicked; Enter on a day does too.
    // (Styles that activate on a single click report every click twice; there clicked is enough.)
    if (!calendar_->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, calendar_))
        connect(calendar_, &QCalendarWidget::activated, this, &DateRangePickerDialog::pick);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    buttons->addCancel();
    save_ = buttons->addFilled(QStringLiteral("Save"), QStringLiteral("saveRange"));
    // Returns without closing when nothing is picked. A lone first day saves as a one-day range,
    // with dateTo equal to dateFrom and both made by startOf.
    connect(save_, &QAbstractButton::clicked, this, [this, onApply, filters] {
        if (!first_)
            return;
        SearchFilterChanges range;
        range.dateFrom = startOf(*first_);
        range.dateTo = startOf(last_.value_or(*first_));
        accept();
        if (onApply)
            onApply(filters.copyWith(range));
    });
    column->addLayout(buttons);
    // Runs after save_ exists, so Save starts disabled when no range was restored, and the label
    // shows the initial state.
    showRange();
}

// Three cases start a new range at day with no end: no start yet, a range that is already
// complete, or a day before the start. Otherwise day is on or after the start and ends the range.
// For example, clicks on 10 then 14 give 10 to 14; a third click on 12 starts again at 12;
// clicking 8 after 10 restarts at 8. Clicking the start day again gives a one-day range.
void DateRangePickerDialog::pick(QDate day)
{
    if (!first_ || last_ || day < *first_) {
        first_ = day;
        last_.reset();
    } else {
        last_ = day;
    }
    showRange();
}

// Rebuilds every format from first_ and last_ on each call instead of patching the previous ones.
// It clears the formats, mutes the days after the maximum, then paints the range.
void DateRangePickerDialog::showRange()
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());  // clears every day's format
    // Days after today cannot be picked; the calendar would draw them like the others.
    QTextCharFormat unavailable;
    unavailable.setForeground(roles.textMuted());
    const QDate latest = calendar_->maximumDate();
    // Mutes the 42 days after the maximum, as many days as the calendar's six-week grid can show.
    for (QDate d = latest.addDays(1); d <= latest.addDays(42); d = d.addDays(1))
        calendar_->setDateTextFormat(d, unavailable);
    if (first_) {
        QTextCharFormat inRange;
        QColor wash = roles.accent();
        wash.setAlphaF(0.25f);
        inRange.setBackground(wash);
        QTextCharFormat end;
        end.setBackground(roles.accent());
        end.setForeground(roles.background());
        end.setFontWeight(QFont::DemiBold);
        // With no end yet the range is just the first day, so a single click shows one day in the
        // end style.
        const QDate last = last_.value_or(*first_);
        // Both ends get the solid accent format and the days between them a 25 % accent wash. When
        // first and last are equal, that one day gets the end format.
        for (QDate d = *first_; d <= last; d = d.addDays(1))
            calendar_->setDateTextFormat(d, d == *first_ || d == last ? end : inRange);
    }
    const auto written = [](const std::optional<QDate>& day) {
        return day ? formatSearchDate(startOf(*day)) : QStringLiteral("...");
    };
    // The label shows the first day, a dash and the last day, or the first day again when no end
    // is set. With nothing picked it shows the instruction.
    rangeLabel_->setText(first_ ? written(first_) + QStringLiteral(" - ") + written(last_ ? last_ : first_)
                                : QStringLiteral("Click the first day, then the last"));
    // Save is enabled exactly while a first day is picked.
    if (save_)
        save_->setEnabled(first_.has_value());
}

// selection_ starts as a copy of the filter's tags in their order, including names that have no
// chip in this list.
TagPickerDialog::TagPickerDialog(const SearchFilters& filters, const QList<Tag>& tags, ApplyFilters onApply,
                                 QWidget* parent)
    : ThemedDialog(parent), selection_(filters.tags())
{
    setObjectName(QStringLiteral("tagPicker"));
    QVBoxLayout* column = dialogColumn(*this, QStringLiteral("Filter by Tags"));

    // With no tags, a fixed 300 px label takes the scroll area's place so the dialog keeps its
    // size.
    if (tags.isEmpty()) {
        auto* none = new ThemedLabel(QStringLiteral("No tags available."), 14, ColorRole::textMuted);
        none->setObjectName(QStringLiteral("noTags"));
        none->setAlignment(Qt::AlignCenter);
        none->setFixedSize(kContentSide, kContentSide);
        column->addWidget(none);
    } else {
        // The chips wrap onto as many rows as the width needs.
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        // Room per row is 300 - 12 = 288 px.
        constexpr int kRoom = kContentSide - 12;
        QHBoxLayout* row = nullptr;
        int used = 0;
        for (const Tag& tag : tags) {
            auto* chip = new SearchFilterChip(tag.name());
            chip->setObjectName(QStringLiteral("tagChip"));
            // The width is measured while the chip is active, so toggling a chip later never makes
            // its row wider than the room it was given.
            chip->setActive(true);
            const int width = chip->sizeHint().width();  // the widest it gets, with its check mark
            chip->setActive(selection_.contains(tag.name()));
            // A new row starts for the first chip, or when used plus an 8 px gap plus this chip
            // would pass 288 px. For example, with chips 100 and 90 wide: used is 108 after the
            // first; 108 + 8 + 90 = 206 fits and used becomes 206; a third chip of 90 needs 206 +
            // 8 + 90 = 304, so it wraps. A chip wider than the room gets a row to itself.
            if (!row || used + 8 + width > kRoom) {
                row = new QHBoxLayout;
                row->setSpacing(8);
                row->addStretch(1);
                rows->addLayout(row);
                used = 0;
            }
            // Each row ends with the stretch added when it was created. count() - 1 is that
            // stretch's position, so chips pack to the left in order.
            row->insertWidget(row->count() - 1, chip);
            used += width + 8;
            // Toggles by name: removeOne returns false when the name is absent, and the name is
            // then appended at the end. The chip's state is read back from selection_ rather than
            // flipped, so chip and selection stay in step.
            connect(chip, &QAbstractButton::clicked, this, [this, chip, name = tag.name()] {
                if (!selection_.removeOne(name))
                    selection_.append(name);
                chip->setActive(selection_.contains(name));
            });
        }
        rows->addStretch(1);
        column->addWidget(scrolled(content));
    }

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    QPushButton* clear = buttons->addText(QStringLiteral("Clear"), ColorRole::textMuted, QStringLiteral("clearTags"));
    QPushButton* apply = buttons->addText(QStringLiteral("Apply"), ColorRole::accent, QStringLiteral("applyTags"));
    // Ignores the working selection and applies clearTags.
    connect(clear, &QAbstractButton::clicked, this, [this, onApply, filters] {
        SearchFilterChanges none;
        none.clearTags = true;
        accept();
        if (onApply)
            onApply(filters.copyWith(none));
    });
    // An empty selection applies clearTags instead of an empty tag list, so Apply with nothing
    // chosen does what Clear does. The selection is copied into locals before accept(), and
    // onApply receives those copies.
    connect(apply, &QAbstractButton::clicked, this, [this, onApply, filters] {
        SearchFilterChanges chosen;
        chosen.tags = selection_;
        const QStringList picked = selection_;
        accept();
        if (onApply)
            onApply(picked.isEmpty() ? filters.copyWith({.clearTags = true}) : filters.copyWith(chosen));
    });
    column->addLayout(buttons);
}

} // namespace penwick
