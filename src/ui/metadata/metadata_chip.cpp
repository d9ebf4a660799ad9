/*
 * Lays out an optional icon, the text label and an optional close mark in a row, and paints a
 * rounded, accent-tinted box behind them. restyle re-inks the labels on each theme change, while
 * paintEvent reads the accent colour afresh each time.
 */
#include "ui/metadata/metadata_chip.h"

#include "ui/metadata/bar_button_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/kit/round_icon_button.h"
#include "ui/theme/role_ink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <utility>

namespace penwick::metadata {
namespace {

constexpr int kHeight = 24;
constexpr int kRadius = 12;
constexpr int kTextSize = 12;
constexpr int kIconSize = 14;
constexpr int kCloseSize = 14;
constexpr int kFillAlpha = 38;  // of 255: about 15 %
constexpr int kEdgeAlpha = 90;

// The close mark: a bar button shrunk to the chip's height; its wash keeps the bar's radius,
// so it fills the whole small square.
RoundIconButton* newCloseMark(const QString& toolTip, QWidget* parent)
{
    RoundIconButton* mark = newBarButton(MaterialIcons::close, toolTip, ColorRole::textMuted, parent);
    // The side is kCloseSize + 4 = 18, which fits under the 24-pixel chip height.
    mark->setSide(kCloseSize + 4);
    return mark;
}

} // namespace

MetadataChip::MetadataChip(const QString& text, std::optional<char16_t> icon, std::function<void()> onClose,
                           QWidget* parent)
    : QWidget(parent), label_(new QLabel(text, this))
{
    setFixedHeight(kHeight);
    // With a fixed size policy the chip keeps its size hint, so a crowded tag row scrolls instead
    // of squeezing the chips.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // The padding is tighter next to an icon or a close mark: 8 instead of 10 on the left, 4
    // instead of 10 on the right.
    row->setContentsMargins(icon ? 8 : 10, 0, onClose ? 4 : 10, 0);
    row->setSpacing(4);
    if (icon) {
        icon_ = new QLabel(MaterialIcons::glyph(*icon), this);
        icon_->setFont(MaterialIcons::font(kIconSize));
        row->addWidget(icon_);
    }
    QFont textFont = label_->font();
    textFont.setPixelSize(kTextSize);
    label_->setFont(textFont);
    row->addWidget(label_);
    if (onClose) {
        close_ = newCloseMark(QStringLiteral("Remove ") + text, this);
        // onClose was tested before this line, and the lambda that handles clicked owns the moved
        // action from here on.
        connect(close_, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
        row->addWidget(close_);
    }
    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &MetadataChip::restyle);
}

QString MetadataChip::text() const { return label_->text(); }

QAbstractButton* MetadataChip::closeMark() const { return close_; }

void MetadataChip::restyle()
{
    setInk(*label_, ColorRole::text);
    if (icon_)
        setInk(*icon_, ColorRole::accent);
    // update() is needed because paintEvent reads the accent colour at paint time.
    update();
}

void MetadataChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = CurrentTheme::color(ColorRole::accent);
    QColor edge = fill;
    fill.setAlpha(kFillAlpha);
    edge.setAlpha(kEdgeAlpha);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // Inset by half a pixel so that the one-pixel edge falls on whole pixels instead of being
    // blurred across two.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace penwick::metadata
