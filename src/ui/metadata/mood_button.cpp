#include "ui/metadata/mood_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

namespace penwick::metadata {
namespace {

constexpr int kSymbolSize = 18;
constexpr int kArrowSize = 16;
constexpr int kPadding = 6;
constexpr int kHeight = 28;
constexpr int kRadius = 8;
constexpr int kHoverAlpha = 30;

} // namespace

MoodButton::MoodButton(QWidget* parent) : QAbstractButton(parent)
{
    setToolTip(QStringLiteral("Set mood"));
    setAccessibleName(QStringLiteral("Set mood"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

QFont MoodButton::withColourEmoji(QFont base)
{
    base.setFamilies({QStringLiteral("Noto Color Emoji"), base.family()});
    return base;
}

QFont MoodButton::symbolFont() const
{
    QFont f = withColourEmoji(font());
    f.setPixelSize(kSymbolSize);
    return f;
}

QSize MoodButton::sizeHint() const
{
    const int symbolWidth = qMax(kSymbolSize, QFontMetrics(symbolFont()).horizontalAdvance(text()));
    return {kPadding + symbolWidth + kArrowSize + kPadding / 2, kHeight};
}

void MoodButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const CurrentTheme& theme = CurrentTheme::instance();

    if (isDown() || hovered_ || hasFocus()) {
        QColor wash = theme.roles().textMuted();
        wash.setAlpha(isDown() ? 2 * kHoverAlpha : kHoverAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }

    const QRect arrowBox(width() - kPadding / 2 - kArrowSize, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    const QRect symbolBox(kPadding, 0, arrowBox.left() - kPadding, height());
    painter.setPen(theme.roles().text());
    painter.setFont(symbolFont());
    painter.drawText(symbolBox, Qt::AlignCenter, text());
    painter.setPen(theme.roles().textMuted());
    painter.setFont(MaterialIcons::font(kArrowSize));
    painter.drawText(arrowBox, Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::arrowDropDown));
}

void MoodButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MoodButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace penwick::metadata
