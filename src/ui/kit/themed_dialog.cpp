#include "ui/kit/themed_dialog.h"

#include "ui/theme/current_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace penwick {
namespace {

constexpr int kRadius = 16;

} // namespace

ThemedDialog::ThemedDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &ThemedDialog::restyle);
}

void ThemedDialog::adoptField(QWidget* field)
{
    fields_.append(field);
    restyle();
}

void ThemedDialog::restyle()
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    for (QWidget* field : fields_) {
        field->setStyleSheet(QStringLiteral("* { color: %1; background: %2; border: 1px solid %3;"
                                            " border-radius: 8px; padding: 6px 8px; font-size: 13px;"
                                            " selection-background-color: %4; selection-color: %2; }"
                                            "*:focus { border: 2px solid %4; }")
                                 .arg(roles.text().name(), roles.background().name(), roles.border().name(),
                                      roles.accent().name()));
    }
    update();
}

void ThemedDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A mask, not a translucent window: without a compositing manager the corners outside the
    // rounding would show black.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void ThemedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CurrentTheme::color(ColorRole::border), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace penwick
