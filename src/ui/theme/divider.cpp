/*
 * A one-pixel line whose thickness is fixed and whose length expands along its orientation,
 * painted in the border colour and repainted on every theme change.
 */
#include "ui/theme/divider.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {

Divider::Divider(Qt::Orientation orientation, QWidget* parent) : QWidget(parent)
{
    if (orientation == Qt::Vertical) {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::border));
}

} // namespace penwick
