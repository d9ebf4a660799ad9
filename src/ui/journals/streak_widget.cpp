/*
 * Renders a StreakData as a clickable header and an expandable details area, and celebrates newly
 * reached milestones. setData stores the data and calls render, which pushes every value into
 * widgets built once in the constructor. A tap on the header flips expanded_ through setExpanded,
 * which also re-renders. When setData sees a milestone change, a zero-delay timer shows it in a
 * dialog. Three private widget classes do the custom input and drawing: the fire mark, the
 * tap-detecting header and the day cells.
 */
#include "ui/journals/streak_widget.h"

#include "core/time/clock.h"
#include "ui/journals/role_widgets.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/kit/themed_dialog.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace penwick {
namespace {

constexpr int kPaddingH = 14;
constexpr int kPaddingV = 10;
constexpr int kFireSize = 18;
constexpr int kCountSize = 16;
constexpr int kCaptionSize = 12;
constexpr int kIconSize = 16;
constexpr int kArrowSize = 20;
constexpr int kCellHeight = 22;
constexpr int kCellRadius = 4;
constexpr int kCellGap = 4;
constexpr int kCellCountSize = 10;
constexpr int kWeekdaySize = 10;
constexpr int kFigureSize = 14;
constexpr int kFigureCaptionSize = 10;
constexpr int kTodaySize = 11;
constexpr qreal kFreezeOpacity = 0.6;
constexpr qreal kMutedFireOpacity = 0.55;
constexpr int kFullCount = 5;

const QString kFire = QStringLiteral("\U0001F525");

QFont emojiFont(const QFont& base, int pixelSize)
{
    // The family actually drawn with first, so only the symbol itself comes from the emoji font.
    QFont f = base;
    f.setFamilies({QFontInfo(base).family(), QStringLiteral("Noto Color Emoji")});
    f.setPixelSize(pixelSize);
    return f;
}

QString weekdayInitial(const QDate& date)
{
    static const QString initials = QStringLiteral("MTWTFSS");
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Wednesday, day 3, picks index 2.
    return initials.at(date.dayOfWeek() - 1);
}

} // namespace

// The fire symbol; drawn in grey while there is no streak, as colour glyphs take no pen colour.
class StreakWidget::FireMark final : public QWidget {
public:
    FireMark()
    {
        setFixedSize(kFireSize + 6, kFireSize + 6);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setMuted(bool muted)
    {
        muted_ = muted;
        // The dynamic property mirrors the muted state, so it can be read through property()
        // without access to this private class.
        setProperty("muted", muted);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The glyph is drawn into an offscreen image at the screen's pixel ratio. That way it can
        // be greyed pixel by pixel before it reaches the widget and still stays sharp.
        QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatioF());
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setFont(emojiFont(font(), kFireSize));
            p.setPen(CurrentTheme::color(ColorRole::textMuted));
            p.drawText(rect(), Qt::AlignCenter, kFire);
        }
        QPainter painter(this);
        if (muted_) {
            // Grey keeping the alpha: a muted fire, not a black box.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // qGray weighs red, green and blue into one value. Premultiplied pixels stay
                    // consistent because this weighted average never exceeds the alpha-scaled
                    // channels.
                    const int grey = qGray(line[x]);
                    line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
                }
            }
            painter.setOpacity(kMutedFireOpacity);
        }
        painter.drawImage(QPoint(0, 0), image);
    }

private:
    bool muted_ = false;
};

// The clickable header row.
class StreakWidget::Header final : public QWidget {
public:
    explicit Header(std::function<void()> onTap) : onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("streakHeader"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Records whether this was a left press. Accepting the event keeps it from reaching the
        // parent.
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A tap needs a left press and a left release inside the header, so dragging off before
        // releasing cancels it. pressed_ is cleared in every case.
        if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onTap_();
        pressed_ = false;
        event->accept();
    }

private:
    std::function<void()> onTap_;
    bool pressed_ = false;
};

// One day of the strip: a rounded cell tinted by the number of entries, showing that number.
class StreakWidget::DayCell final : public QWidget {
public:
    DayCell()
    {
        setObjectName(QStringLiteral("dayCell"));
        setFixedHeight(kCellHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Cells share the strip's width equally but never become narrower than they are tall.
        setMinimumWidth(kCellHeight);
        connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    }
    void setCount(int count)
    {
        count_ = count;
        // The count and opacity are also stored as dynamic properties, readable through
        // property().
        setProperty("count", count);
        setProperty("opacity", StreakWidget::cellOpacity(count));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // An empty cell is a flat border-coloured block with no number. A filled cell is accent at
        // cellOpacity, with its count drawn in the background colour so it stands out against the
        // tint.
        painter.setBrush(count_ == 0 ? CurrentTheme::color(ColorRole::border)
                                     : roleColor(ColorRole::accent, StreakWidget::cellOpacity(count_)));
        painter.drawRoundedRect(QRectF(rect()), kCellRadius, kCellRadius);
        if (count_ == 0)
            return;
        QFont f = font();
        f.setPixelSize(kCellCountSize);
        f.setBold(true);
        painter.setFont(f);
        painter.setPen(CurrentTheme::color(ColorRole::background));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(count_));
    }

private:
    int count_ = 0;
};

qreal StreakWidget::cellOpacity(int count)
{
    if (count <= 0)
        return 0.0;
    // The opacity grows linearly up to kFullCount, with a floor: 1 entry gives 0.2, 3 give 0.6,
    // and 5 or more give 1.0.
    return std::clamp(qreal(count) / kFullCount, 0.2, 1.0);
}

StreakWidget::StreakWidget(const Clock& clock, QWidget* parent) : QWidget(parent), clock_(clock)
{
    setObjectName(QStringLiteral("streakView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPaddingH, kPaddingV, kPaddingH, kPaddingV);
    column->setSpacing(10);

    // The tap flips the expanded flag, and setExpanded re-renders so the arrow and the details
    // follow.
    header_ = new Header([this] { setExpanded(!expanded_); });
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    fire_ = new FireMark;
    headerRow->addWidget(fire_);
    count_ = new ThemedLabel(QStringLiteral("0"), kCountSize, ColorRole::textMuted, QFont::Bold);
    count_->setObjectName(QStringLiteral("streakCount"));
    headerRow->addWidget(count_);
    auto* caption = new ThemedLabel(QStringLiteral("day streak"), kCaptionSize, ColorRole::textMuted);
    caption->setObjectName(QStringLiteral("streakCaption"));
    headerRow->addWidget(caption);
    freeze_ = new GlyphIcon(MaterialIcons::acUnit, kIconSize, ColorRole::accent, kFreezeOpacity);
    freeze_->setObjectName(QStringLiteral("streakFreeze"));
    freeze_->setToolTip(QStringLiteral("Streak freeze used"));
    headerRow->addWidget(freeze_);
    headerRow->addStretch(1);
    arrow_ = new GlyphIcon(MaterialIcons::expandMore, kArrowSize, ColorRole::textMuted);
    arrow_->setObjectName(QStringLiteral("streakArrow"));
    headerRow->addWidget(arrow_);
    column->addWidget(header_);

    details_ = new QWidget;
    details_->setObjectName(QStringLiteral("streakDetails"));
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(10);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(kCellGap);
    // Seven columns, each a cell over a weekday initial with stretch 1. cells_ and weekdays_ keep
    // the same index order that render fills.
    for (int i = 0; i < 7; ++i) {
        auto* day = new QVBoxLayout;
        day->setSpacing(3);
        auto* cell = new DayCell;
        cells_.append(cell);
        day->addWidget(cell);
        auto* initial = new ThemedLabel(QString(), kWeekdaySize, ColorRole::textMuted);
        initial->setObjectName(QStringLiteral("weekday"));
        initial->setAlignment(Qt::AlignHCenter);
        weekdays_.append(initial);
        day->addWidget(initial);
        strip->addLayout(day, 1);
    }
    detailColumn->addLayout(strip);

    // Builds one value-over-caption pair and returns the value label so render can fill it.
    const auto figure = [](const QString& label, const char* name) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        auto* value = new ThemedLabel(QString(), kFigureSize, ColorRole::text, QFont::Bold);
        value->setObjectName(QString::fromLatin1(name));
        box->addWidget(value);
        box->addWidget(new ThemedLabel(label, kFigureCaptionSize, ColorRole::textMuted));
        return std::pair{box, value};
    };
    auto* figures = new QHBoxLayout;
    figures->setSpacing(20);
    const auto [bestBox, best] = figure(QStringLiteral("Best"), "streakBest");
    const auto [totalBox, total] = figure(QStringLiteral("Total"), "streakTotal");
    best_ = best;
    total_ = total;
    figures->addLayout(bestBox);
    figures->addLayout(totalBox);
    figures->addStretch(1);
    wroteCheck_ = new GlyphIcon(MaterialIcons::checkCircle, kTodaySize + 3, ColorRole::success);
    figures->addWidget(wroteCheck_, 0, Qt::AlignVCenter);
    today_ = new ThemedLabel(QString(), kTodaySize, ColorRole::warning, QFont::Medium);
    today_->setObjectName(QStringLiteral("streakToday"));
    figures->addWidget(today_, 0, Qt::AlignVCenter);
    detailColumn->addLayout(figures);
    column->addWidget(details_);

    // Renders the default StreakData, so the widget shows a complete zero state before setData is
    // ever called.
    render();
}

void StreakWidget::setExpanded(bool expanded)
{
    expanded_ = expanded;
    render();
}

void StreakWidget::setData(const StreakData& data)
{
    // The old milestone is read before data_ is overwritten, and first is read before hasData_ is
    // set, so the comparison sees the previous state.
    const std::optional<StreakMilestone> before = data_.milestone();
    const bool first = !hasData_;
    data_ = data;
    hasData_ = true;
    render();
    // Example: the shown data has no milestone and the new data has one, so it celebrates. The
    // same milestone again does nothing, and neither does a dropped milestone. The very first
    // setData never celebrates, so opening the app past a milestone stays quiet.
    if (!first && data.milestone() && data.milestone() != before) {
        const StreakMilestone milestone = *data.milestone();
        // The dialog is deferred to the event loop, so setData returns before it opens. The this
        // context drops the call if the widget is destroyed first.
        QTimer::singleShot(0, this, [this, milestone] { showMilestoneCelebration(milestone); });
    }
}

void StreakWidget::render()
{
    const int current = data_.currentStreak();
    fire_->setMuted(current == 0);
    count_->setText(QString::number(current));
    // The count turns accent exactly when the fire is unmuted, once the streak is above zero.
    count_->setRole(current == 0 ? ColorRole::textMuted : ColorRole::accent);
    freeze_->setVisible(data_.freezeUsed());
    arrow_->setIcon(expanded_ ? MaterialIcons::expandLess : MaterialIcons::expandMore);
    header_->setAccessibleName(QStringLiteral("%1 day streak").arg(current));

    details_->setVisible(expanded_);
    const QDate today = clock_.today();
    for (int i = 0; i < 7; ++i) {
        cells_[i]->setCount(data_.last7Days()[std::size_t(i)]);
        // The offset i - 6 runs from six days ago at i = 0 to today at i = 6, matching the
        // oldest-first counts.
        weekdays_[i]->setText(weekdayInitial(today.addDays(i - 6)));
    }
    best_->setText(QStringLiteral("%1d").arg(data_.longestStreak()));
    total_->setText(QStringLiteral("%1d").arg(data_.totalDays()));
    wroteCheck_->setVisible(data_.wroteToday());
    today_->setText(data_.wroteToday() ? QStringLiteral("Wrote today") : QStringLiteral("Write today!"));
    today_->setRole(data_.wroteToday() ? ColorRole::success : ColorRole::warning);
}

void StreakWidget::showMilestoneCelebration(StreakMilestone milestone)
{
    // The dialog is parented to the top-level window and deleted on close. celebration_ is a
    // QPointer, so it reads null once the dialog is gone.
    auto* dialog = new ThemedDialog(window());
    dialog->setObjectName(QStringLiteral("milestoneCelebration"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(kFire + QLatin1Char(' ') + streakMilestoneLabel(milestone));
    dialog->setFixedWidth(360);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(14);
    auto* title = new ThemedLabel(dialog->windowTitle(), 18, ColorRole::text, QFont::Bold);
    title->setObjectName(QStringLiteral("celebrationTitle"));
    // The title repeats the window title, fire symbol included, and gets the emoji fallback font
    // so the symbol renders in colour.
    title->setFont(emojiFont(title->font(), 18));
    column->addWidget(title);
    auto* message = new ThemedLabel(QStringLiteral("You have written for %1 consecutive days! Keep it up!")
                                        .arg(streakMilestoneDays(milestone)),
                                    14, ColorRole::text);
    message->setObjectName(QStringLiteral("celebrationMessage"));
    message->setWordWrap(true);
    column->addWidget(message);
    auto* buttons = new DialogButtonRow(*dialog);
    buttons->addStretch(1);
    QPushButton* awesome = buttons->addText(QStringLiteral("Awesome!"), ColorRole::accent, QStringLiteral("awesomeButton"));
    connect(awesome, &QPushButton::clicked, dialog, &QDialog::accept);
    column->addLayout(buttons);
    celebration_ = dialog;
    // Unlike exec(), open() shows the dialog window-modal and returns at once, so the caller is
    // not blocked.
    dialog->open();
}

} // namespace penwick
