#include "ui/insights/chart_view.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {

ChartView::ChartView(int height, Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint))
{
    setFixedHeight(height);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint_(painter, QSizeF(size()), CurrentTheme::instance().roles());
}

} // namespace penwick
