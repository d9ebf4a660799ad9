/*
 * Labels draw with WindowText and edit widgets with Text, so both get the role's present colour.
 * Nothing here tracks later changes.
 */
#include "ui/theme/role_ink.h"

#include "ui/theme/current_theme.h"

#include <QWidget>

namespace penwick {

void setInk(QWidget& widget, ColorRole role)
{
    const QColor ink = CurrentTheme::color(role);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Text, ink);
    widget.setPalette(palette);
}

} // namespace penwick
