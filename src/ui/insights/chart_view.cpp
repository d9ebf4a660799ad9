/*
 * Caches the painter's output in a pixmap sized to the widget at its device pixel ratio.
 * paintEvent draws into the pixmap again only when it is null or its size or ratio differs.
 * redraw, which also runs on theme changes, nulls the pixmap to force that.
 */
#include "ui/insights/chart_view.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {

ChartView::ChartView(int height, Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint))
{
    setFixedHeight(height);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &ChartView::redraw);
}

void ChartView::redraw()
{
    drawn_ = QPixmap();
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (drawn_.isNull() || drawn_.deviceIndependentSize() != QSizeF(size()) || drawn_.devicePixelRatio() != ratio) {
        // The pixmap is allocated in device pixels, so a 300 by 120 widget at ratio 2 gets 600 by
        // 240. Setting the ratio makes it draw back at 300 by 120.
        drawn_ = QPixmap((QSizeF(size()) * ratio).toSize());
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(Qt::transparent);
        QPainter painter(&drawn_);
        paint_(painter, QSizeF(size()), CurrentTheme::instance().roles());
    }
    QPainter(this).drawPixmap(0, 0, drawn_);
}

} // namespace penwick
