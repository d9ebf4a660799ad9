/*
 * Paints one selectable entry row and turns a left press and release on it into a tap callback.
 * setEntry caches the id, title, pin state and picked flag, and repaints only when one of them
 * changed. paintEvent lays out a check glyph, an optional pin glyph and an elided title from left
 * to right by advancing an x cursor. The two mouse handlers share pressed_, so onTap_ only fires
 * for a left press on this row.
 */
#include "ui/entries/selection_row.h"

#include "ui/kit/card_wash.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace penwick {
namespace {

constexpr int kTitleSize = 13;
constexpr int kCheckSize = 20;
constexpr int kMarkSize = 12;
constexpr int kPaddingX = 8;
constexpr int kPaddingY = 8;
constexpr int kGap = 8;
// Picked rows are tinted; a row is not marked under the mouse.
constexpr CardWash kWash{ColorRole::accent, 0.15, ColorRole::accent, 0.0, 8};

} // namespace

EntryListPanel::SelectionRow::SelectionRow(std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap))
{
    setObjectName(QStringLiteral("selectionRow"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void EntryListPanel::SelectionRow::setEntry(const JournalEntry& entry, bool picked)
{
    // Comparing every shown field first means an unchanged entry costs no accessible-name update
    // and no repaint.
    if (entry.id() == entryId_ && entry.title() == title_ && entry.isPinned() == pinned_ && picked == picked_)
        return;
    entryId_ = entry.id();
    title_ = entry.title();
    pinned_ = entry.isPinned();
    picked_ = picked;
    setAccessibleName(title_);
    update();
}

QFont EntryListPanel::SelectionRow::titleFont() const
{
    QFont f = font();
    f.setPixelSize(kTitleSize);
    f.setWeight(QFont::Medium);
    return f;
}

QSize EntryListPanel::SelectionRow::sizeHint() const
{
    // The height is the taller of the check box and one title line, plus both paddings. For
    // example, a 16 px line gives max(20, 16) + 16 = 36.
    return {276, std::max(kCheckSize, QFontMetrics(titleFont()).height()) + 2 * kPaddingY};
}

void EntryListPanel::SelectionRow::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardWash(painter, *this, picked_, kWash);
    int x = kPaddingX;
    painter.setPen(picked_ ? roles.accent() : roles.textMuted());
    painter.setFont(MaterialIcons::font(kCheckSize));
    painter.drawText(QRect(x, (height() - kCheckSize) / 2, kCheckSize, kCheckSize), Qt::AlignCenter,
                     MaterialIcons::glyph(picked_ ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank));
    x += kCheckSize + kGap;
    if (pinned_) {
        painter.setPen(roles.accent());
        painter.setFont(MaterialIcons::font(kMarkSize));
        painter.drawText(QRect(x, (height() - kMarkSize) / 2, kMarkSize, kMarkSize), Qt::AlignCenter,
                         MaterialIcons::glyph(MaterialIcons::pushPin));
        // A pin takes 12 px plus half the gap, so the title starts 16 px further right.
        x += kMarkSize + kGap / 2;
    }
    const QFont font = titleFont();
    // Without a pin, x is 8 + 20 + 8 = 36, so a 276 px row leaves 276 - 8 - 36 = 232 px for the
    // title. The clamp stops a very narrow row from getting a negative width.
    const int titleWidth = std::max(0, width() - kPaddingX - x);
    painter.setFont(font);
    painter.setPen(roles.text());
    painter.drawText(QRect(x, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(title_, Qt::ElideRight, titleWidth));
}

void EntryListPanel::SelectionRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void EntryListPanel::SelectionRow::mouseReleaseEvent(QMouseEvent* event)
{
    // pressed_ is set only by a left press here, so a release without a matching press on this row
    // is passed to the base class.
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        // A release outside the row cancels the tap, and a row with no callback ignores it.
        if (rect().contains(event->position().toPoint()) && onTap_)
            onTap_(entryId_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace penwick
