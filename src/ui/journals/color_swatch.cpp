/*
 * Paints round colour buttons and lays them out in a wrapping grid. Each ColorSwatch fills its
 * fixed square with the colour parsed from its hex digits and, while chosen, adds a ring and a
 * check glyph. SwatchFlow reparents the swatches handed to addSwatch and computes its height for a
 * width from how many swatches fit per row. It moves each swatch to its grid cell on every resize.
 */
#include "ui/journals/color_swatch.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QPainter>

namespace penwick {
namespace {

constexpr qreal kRingWidth = 2.5;
constexpr int kCheckSize = 16;

} // namespace

ColorSwatch::ColorSwatch(const QString& color, QWidget* parent) : QAbstractButton(parent), color_(color)
{
    setObjectName(QStringLiteral("colorSwatch"));
    setAccessibleName(color);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kDiameter, kDiameter);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void ColorSwatch::setChosen(bool chosen)
{
    // Setting the same state again returns here, so it neither touches the dynamic property nor
    // repaints.
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    setProperty("chosen", chosen);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QLatin1Char('#') + color_));
    painter.drawEllipse(QRectF(rect()));
    if (!chosen_)
        return;
    // The ring lies inside the circle's edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(CurrentTheme::color(ColorRole::text), kRingWidth));
    // The pen is centred on the path, so shrinking the rectangle by half the pen width keeps the
    // whole 2.5 px stroke inside the widget.
    const qreal inset = kRingWidth / 2;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    painter.setPen(Qt::white);
    painter.setFont(MaterialIcons::font(kCheckSize));
    painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::check));
}

SwatchFlow::SwatchFlow(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SwatchFlow::addSwatch(ColorSwatch* swatch)
{
    swatch->setParent(this);
    swatches_.append(swatch);
    updateGeometry();
}

int SwatchFlow::perRow(int width) const
{
    // A row of n swatches needs n × 32 + (n − 1) × 8 px, so adding one spacing lets each swatch
    // count as 40 px. At 392 px, (392 + 8) / 40 = 10. A width narrower than one swatch still gives
    // 1.
    return std::max(1, (width + kSpacing) / (ColorSwatch::kDiameter + kSpacing));
}

int SwatchFlow::heightForWidth(int width) const
{
    if (swatches_.isEmpty())
        return 0;
    // Rounds the row count up: ten swatches at 200 px give 5 per row, so 2 rows and 2 × 32 + 8 =
    // 72 px.
    const int rows = (int(swatches_.size()) + perRow(width) - 1) / perRow(width);
    return rows * ColorSwatch::kDiameter + (rows - 1) * kSpacing;
}

QSize SwatchFlow::sizeHint() const
{
    const int count = int(swatches_.size());
    // The preferred size is a single row holding every swatch, so ten swatches give 392 × 32.
    const int width = count * ColorSwatch::kDiameter + std::max(0, count - 1) * kSpacing;
    return {width, heightForWidth(width)};
}

QSize SwatchFlow::minimumSizeHint() const { return {ColorSwatch::kDiameter, ColorSwatch::kDiameter}; }

void SwatchFlow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int columns = perRow(width());
    for (int i = 0; i < swatches_.size(); ++i) {
        // Fills rows left to right: with 5 columns, index 7 lands in row 1, column 2, at (80, 40).
        const int row = i / columns;
        const int column = i % columns;
        swatches_[i]->move(column * (ColorSwatch::kDiameter + kSpacing), row * (ColorSwatch::kDiameter + kSpacing));
    }
}

} // namespace penwick
