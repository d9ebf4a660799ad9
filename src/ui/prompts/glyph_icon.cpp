/*
 * Renders one Material glyph into a transparent square pixmap in the current colour of a role and
 * wraps it as an icon.
 */
#include "ui/prompts/glyph_icon.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace penwick {

// The pixmap is allocated at pixelSize times the device ratio (18 at ratio 2 gives 36×36 device
// pixels) while drawing stays in 18-unit logical coordinates; without qApp the ratio is 1. The
// colour is read once, so the icon does not follow a later theme change.
QIcon glyphIcon(char16_t icon, ColorRole role, int pixelSize)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(MaterialIcons::font(pixelSize));
    painter.setPen(CurrentTheme::color(role));
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, MaterialIcons::glyph(icon));
    return QIcon(pixmap);
}

} // namespace penwick
