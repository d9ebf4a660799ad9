/*
 * Draws one journal entry as a card in the entry list. The first row holds the marks, title and
 * mood, followed by up to two preview lines, then a row with the date, time and tag chips.
 * setEntry converts an entry to EntryCardContent and repaints only when the id, content or
 * selection changed; it drops the cached heights when the preview changes. heightForWidth builds a
 * height from font metrics and the preview's wrapping, and remembers the last two width–height
 * pairs until a font change clears them. A left press becomes a tap on release, or a long press
 * when the hold timer fires first; moving past the drag distance cancels both.
 */
#include "ui/entries/entry_card.h"

#include "ui/kit/card_wash.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace penwick {
namespace {

// Sizes in points as the desktop the design comes from counts them: one point per logical pixel.
constexpr int kTitleSize = 13;
constexpr int kPreviewSize = 11;
constexpr int kDateSize = 10;
constexpr int kTagSize = 9;
constexpr int kMoodSize = 14;
constexpr int kMarkSize = 12;

constexpr int kPaddingX = 12;
constexpr int kPaddingY = 10;
constexpr int kMarkGap = 4;
constexpr int kLineGap = 4;
constexpr int kDateGap = 6;
constexpr int kTagGap = 4;
constexpr int kTagPaddingX = 6;
constexpr int kTagPaddingY = 1;
constexpr int kTagMaxWidth = 90;
constexpr int kRadius = 8;
constexpr int kPreviewMaxLines = 2;

constexpr CardWash kWash{ColorRole::accent, 0.12, ColorRole::accent, 0.05, kRadius};
constexpr double kTimeOpacity = 0.6;
constexpr double kTagOpacity = 0.10;

// The widget's font is copied at a pixel size, so the sizes above are treated as logical pixels.
QFont sized(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

// The mood symbols are emoji: a colour emoji font where the system has one, before the text
// font, whose own emoji glyphs (when it has any) are outlines.
QFont moodFontOf(const QFont& base)
{
    QFont f = sized(base, kMoodSize);
    f.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Apple Color Emoji"),
                   QStringLiteral("Segoe UI Emoji"), base.family()});
    return f;
}

// This scales the colour's existing alpha rather than replacing it. For example, alpha 0.8 with
// opacity 0.6 gives 0.48.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Lays text out in lines of width, at most maxLines; the last line shown ends in an ellipsis
// when text goes on. Returns the lines' texts.
QStringList wrapLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaking at word boundaries, with a fallback to breaking anywhere, keeps an overlong word
    // from running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With maxLines 2, the second line created is the last one shown, so it gets the eliding
        // path below.
        if (lines.size() == maxLines - 1) {
            // The last line shown takes the rest of its paragraph, cut to fit, and ends in an
            // ellipsis when more text follows.
            const int start = line.textStart();
            // Line separators mark paragraph ends. The last line takes text only up to the next
            // separator. A separator at the very end of the text does not count as more to come.
            const qsizetype end = text.indexOf(QChar::LineSeparator, start);
            const QString rest = end < 0 ? text.mid(start) : text.mid(start, end - start);
            const bool more = end >= 0 && end + 1 < text.size();
            const QFontMetrics metrics(font);
            QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            // elidedText adds an ellipsis only when rest is too wide. When rest fits but more
            // paragraphs follow, the ellipsis is appended and the text elided again, so the
            // ellipsis still shows and rest is trimmed if needed.
            if (more && shown == rest)
                shown = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
            lines.append(shown);
            break;
        }
        // Removing the separator keeps a forced break from being drawn as a stray character at the
        // line's end.
        lines.append(text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    layout.endLayout();
    return lines;
}

} // namespace

EntryCard::EntryCard(std::function<void(const QString&)> onTap, std::function<void(const QString&)> onLongPress,
                     QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), onLongPress_(std::move(onLongPress))
{
    setObjectName(QStringLiteral("entryCard"));
    setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Height-for-width lets layouts ask for the card's height at its actual width, since the
    // number of preview lines depends on that width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The timer is single-shot, so one press can fire at most one long press.
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &EntryCard::longPressed);
    // The card repaints whenever the theme changes. qOverload selects the no-argument update().
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void EntryCard::setEntry(const JournalEntry& entry, bool selected)
{
    EntryCardContent content = EntryCardContent::of(entry);
    // This compares against the old content before it is replaced. Only a change in the preview
    // can change the height, so only that clears the height cache.
    const bool remeasure = content.hasPreview() != content_.hasPreview() || content.preview != content_.preview;
    // If the entry, its content and its selection are all unchanged, there is nothing to repaint.
    if (entry.id() == entryId_ && content == content_ && selected == selected_)
        return;
    entryId_ = entry.id();
    content_ = std::move(content);
    selected_ = selected;
    setAccessibleName(content_.title);
    if (remeasure) {
        measured_ = {};
        updateGeometry();
    }
    update();
}

int EntryCard::previewLines(int width) const
{
    if (!content_.hasPreview())
        return 0;
    // The preview width excludes padding on both sides. It must match right − left in paintEvent,
    // or the measured and drawn line counts would differ.
    return int(wrapLines(content_.preview, sized(font(), kPreviewSize), width - 2 * kPaddingX, kPreviewMaxLines).size());
}

int EntryCard::heightForWidth(int width) const
{
    // This returns the stored height when the width matches one of the last two widths measured.
    for (const Measure& m : measured_)
        if (m.width == width)
            return m.height;
    // The title row is as tall as the taller of the title font and the mood emoji font, the same
    // as in paintEvent.
    const int title = std::max(QFontMetrics(sized(font(), kTitleSize, QFont::DemiBold)).height(),
                               QFontMetrics(moodFontOf(font())).height());
    const int date = std::max(QFontMetrics(sized(font(), kDateSize)).height(),
                              QFontMetrics(sized(font(), kTagSize)).height() + 2 * kTagPaddingY);
    // For example, a 17-pixel title and a 14-pixel date row give 10 + 17 + 6 + 14 + 10 = 57. Two
    // preview lines with 14-pixel spacing add 4 + 28, for 89.
    int height = kPaddingY + title + kDateGap + date + kPaddingY;
    if (const int lines = previewLines(width))
        height += kLineGap + lines * QFontMetrics(sized(font(), kPreviewSize)).lineSpacing();
    // The older cached pair is dropped, and the newest measurement takes slot 0.
    measured_[1] = measured_[0];
    measured_[0] = {width, height};
    return height;
}

QSize EntryCard::sizeHint() const
{
    // Before the card has a width, its size hint is measured at 276 pixels.
    const int width = this->width() > 0 ? this->width() : 276;
    return {width, heightForWidth(width)};
}

void EntryCard::paintEvent(QPaintEvent*)
{
    CardPainter painter(*this, selected_, kWash);
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();

    const int left = kPaddingX;
    const int right = width() - kPaddingX;
    int y = kPaddingY;

    // 1. Marks, title and mood.
    const QFont titleFont = sized(font(), kTitleSize, QFont::DemiBold);
    const QFont moodFont = moodFontOf(font());
    const int titleHeight = std::max(QFontMetrics(titleFont).height(), QFontMetrics(moodFont).height());
    int x = left;
    // Each mark moves x right, so the title starts after the pin and bookmark, whichever are
    // drawn.
    const auto drawMark = [&](char16_t icon, const QColor& color) {
        painter.setPen(color);
        painter.setFont(MaterialIcons::font(kMarkSize));
        painter.drawText(QRect(x, y + (titleHeight - kMarkSize) / 2, kMarkSize, kMarkSize), Qt::AlignCenter,
                         MaterialIcons::glyph(icon));
        x += kMarkSize + kMarkGap;
    };
    if (content_.pinned)
        drawMark(MaterialIcons::pushPin, roles.accent());
    if (content_.bookmarked)
        drawMark(MaterialIcons::bookmark, roles.warning());
    int titleRight = right;
    // The mood is drawn against the right edge, and the title's space ends a small gap to its
    // left.
    if (!content_.moodSymbol.isEmpty()) {
        const int moodWidth = QFontMetrics(moodFont).horizontalAdvance(content_.moodSymbol);
        painter.setFont(moodFont);
        painter.setPen(roles.text());
        painter.drawText(QRect(right - moodWidth, y, moodWidth, titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                         content_.moodSymbol);
        titleRight = right - moodWidth - kMarkGap;
    }
    painter.setFont(titleFont);
    painter.setPen(selected_ ? roles.accent() : roles.text());
    // The width is clamped at 0 for when the marks and mood leave no room for the title.
    const int titleWidth = std::max(0, titleRight - x);
    painter.drawText(QRect(x, y, titleWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(titleFont).elidedText(content_.title, Qt::ElideRight, titleWidth));
    y += titleHeight;

    // 2. The start of the text.
    if (content_.hasPreview()) {
        const QFont previewFont = sized(font(), kPreviewSize);
        const int lineSpacing = QFontMetrics(previewFont).lineSpacing();
        painter.setFont(previewFont);
        painter.setPen(roles.textMuted());
        y += kLineGap;
        // Wrapping uses the same font, width and line limit as previewLines, so the drawn lines
        // fill exactly the measured height.
        for (const QString& line : wrapLines(content_.preview, previewFont, right - left, kPreviewMaxLines)) {
            painter.drawText(QRect(left, y, right - left, lineSpacing), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += lineSpacing;
        }
    }

    // 3. Date, time and tags.
    y += kDateGap;
    const QFont dateFont = sized(font(), kDateSize);
    const QFont tagFont = sized(font(), kTagSize);
    const QFontMetrics dateMetrics(dateFont);
    const QFontMetrics tagMetrics(tagFont);
    // The row height matches the date term in heightForWidth, so the row fits the measured height.
    const int rowHeight = std::max(dateMetrics.height(), tagMetrics.height() + 2 * kTagPaddingY);
    painter.setFont(dateFont);
    painter.setPen(roles.textMuted());
    const int dateWidth = dateMetrics.horizontalAdvance(content_.date);
    painter.drawText(QRect(left, y, dateWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, content_.date);
    const int timeLeft = left + dateWidth + kMarkGap;
    const int timeWidth = dateMetrics.horizontalAdvance(content_.time);
    painter.setPen(withOpacity(roles.textMuted(), kTimeOpacity));
    painter.drawText(QRect(timeLeft, y, timeWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, content_.time);

    // Tags from the right end: "+n" last, then the shown tags before it, each cut to what is left.
    int tagRight = right;
    // tagFloor is where the time ends plus a gap. The room for chips is measured from there to
    // tagRight.
    const int tagFloor = timeLeft + timeWidth + kDateGap;
    painter.setFont(tagFont);
    if (!content_.moreTags.isEmpty()) {
        const int moreWidth = tagMetrics.horizontalAdvance(content_.moreTags);
        painter.setPen(roles.textMuted());
        painter.drawText(QRect(tagRight - moreWidth, y, moreWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                         content_.moreTags);
        tagRight -= moreWidth + kTagGap;
    }
    const int chipHeight = tagMetrics.height() + 2 * kTagPaddingY;
    const int chipTop = y + (rowHeight - chipHeight) / 2;
    QList<QPair<QString, int>> chips;  // text and width, left to right
    int room = tagRight - tagFloor;
    for (const QString& tag : content_.shownTags) {
        // A chip's natural width is the ceiling of its text advance, plus 1, plus padding on both
        // sides, capped at 90. For example, a 30.2-pixel tag gives 31 + 1 + 12 = 44.
        const int full = std::min(int(std::ceil(QFontMetricsF(tagFont).horizontalAdvance(tag))) + 1 + 2 * kTagPaddingX, kTagMaxWidth);
        chips.append({tag, full});
    }
    // When the chips do not fit, the widest is cut first: every chip gets at most the same cap,
    // the largest that fits them all.
    const int gaps = kTagGap * int(chips.size());
    int total = gaps;
    for (const auto& chip : chips)
        total += chip.second;
    if (total > room && !chips.isEmpty()) {
        QList<int> widths;
        for (const auto& chip : chips)
            widths.append(chip.second);
        std::sort(widths.begin(), widths.end());
        int rest = room - gaps;
        int cap = 0;
        // The loop walks the widths from narrowest to widest. Chips narrower than an even share of
        // the room left keep their width; the first that is not becomes the cap. For example, with
        // 138 to share among 30, 60 and 90: 30 fits under 46, then 60 ≥ 108 / 2, so the cap is 54
        // and the chips become 30, 54 and 54.
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const int share = rest / int(widths.size() - i);
            if (widths[i] >= share) {
                cap = share;
                break;
            }
            rest -= widths[i];
            cap = widths[i];
        }
        // No chip drops below 20 pixels, so with very little room the chips can reach left past
        // tagFloor.
        cap = std::max(cap, 2 * kTagPaddingX + 8);
        for (auto& chip : chips)
            chip.second = std::min(chip.second, cap);
    }
    total = 0;
    for (const auto& chip : chips)
        total += chip.second + kTagGap;
    // The chips are right-aligned: with one gap added per chip, this start puts the last chip's
    // right edge exactly at tagRight.
    x = tagRight - total + kTagGap;
    for (const auto& [tag, chipWidth] : chips) {
        const QRect chip(x, chipTop, chipWidth, chipHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(roles.accent(), kTagOpacity));
        painter.drawRoundedRect(chip, 4, 4);
        painter.setPen(roles.accent());
        painter.drawText(chip.adjusted(kTagPaddingX, 0, -kTagPaddingX, 0), Qt::AlignCenter,
                         tagMetrics.elidedText(tag, Qt::ElideRight, chipWidth - 2 * kTagPaddingX));
        x += chipWidth + kTagGap;
    }
}

void EntryCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press is only recorded here. Whether it becomes a tap is decided on release.
    pressed_ = true;
    pressPos_ = event->position().toPoint();
    // The hold delay comes from the platform's press-and-hold interval.
    holdTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    event->accept();
}

void EntryCard::mouseMoveEvent(QMouseEvent* event)
{
    // Moving past the drag distance cancels both the tap and the pending long press.
    if (pressed_ && (event->position().toPoint() - pressPos_).manhattanLength() > QApplication::startDragDistance())
        cancelPress();
    QWidget::mouseMoveEvent(event);
}

void EntryCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (!pressed_)
        return;  // the press became a long press, or moved away
    cancelPress();
    // A release outside the card does not count as a tap.
    if (rect().contains(event->position().toPoint()) && onTap_)
        onTap_(entryId_);
}

void EntryCard::longPressed()
{
    if (!pressed_)
        return;
    // Clearing pressed_ keeps the release that follows a long press from also counting as a tap.
    pressed_ = false;
    if (onLongPress_)
        onLongPress_(entryId_);
}

void EntryCard::cancelPress()
{
    pressed_ = false;
    holdTimer_.stop();
}

void EntryCard::changeEvent(QEvent* event)
{
    // The cached heights come from font metrics, so a font change clears them and asks the layout
    // to measure again.
    if (event->type() == QEvent::FontChange) {
        measured_ = {};
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace penwick
