/*
 * Builds style sheets that make scroll bars thin, arrowless and themed, and stops scroll areas
 * from painting their own backgrounds. useThinScrollBar applies the sheet once, then rebuilds it
 * from the current border colour on every theme change, so a single call keeps the bar following
 * the theme.
 */
#include "ui/kit/scroll_look.h"

#include "ui/theme/current_theme.h"

#include <QScrollArea>
#include <QScrollBar>

namespace penwick {
namespace {

constexpr int kVerticalEnds = 2;
constexpr int kMinVerticalHandle = 32;
constexpr int kMinHorizontalHandle = 24;

QString thinScrollBarSheet(Qt::Orientation orientation, int thickness, int inset)
{
    const bool vertical = orientation == Qt::Vertical;
    const QString axis = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    const int ends = vertical ? kVerticalEnds : 0;
    // In CSS the first margin value is top and bottom and the second is left and right. A vertical
    // bar gets 2 px at its ends and inset across; a horizontal bar gets inset across and nothing
    // at its ends.
    const QString margin = vertical ? QStringLiteral("%1px %2px").arg(ends).arg(inset)
                                    : QStringLiteral("%1px %2px").arg(inset).arg(ends);
    return QStringLiteral("QScrollBar:%1 { %2: %3px; background: transparent; margin: %4; }"
                          "QScrollBar::handle:%1 { background: %5; border-radius: %6px; %7: %8px; }"
                          "QScrollBar::add-line:%1, QScrollBar::sub-line:%1 { %9: 0; }"
                          "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 { background: transparent; }")
        .arg(axis, vertical ? QStringLiteral("width") : QStringLiteral("height"))
        .arg(thickness)
        .arg(margin, CurrentTheme::color(ColorRole::border).name(QColor::HexArgb))
        .arg((thickness - 2 * inset) / 2)
        .arg(vertical ? QStringLiteral("min-height") : QStringLiteral("min-width"))
        .arg(vertical ? kMinVerticalHandle : kMinHorizontalHandle)
        .arg(vertical ? QStringLiteral("height") : QStringLiteral("width"));
}

} // namespace

void useThinScrollBar(QScrollBar& bar, int thickness, int inset)
{
    // The lambda captures the bar by reference. The connection below uses the bar as its context,
    // so it ends when the bar is destroyed.
    const auto apply = [&bar, thickness, inset] {
        bar.setStyleSheet(thinScrollBarSheet(bar.orientation(), thickness, inset));
    };
    apply();
    QObject::connect(&CurrentTheme::instance(), &CurrentTheme::changed, &bar, apply);
}

void useClearBackground(QScrollArea& area)
{
    area.setAutoFillBackground(false);
    area.viewport()->setAutoFillBackground(false);
    // Only the widget already set on the area is changed. Call this after setWidget, because
    // setWidget turns the scrolled widget's own fill back on.
    if (QWidget* content = area.widget())
        content->setAutoFillBackground(false);
}

} // namespace penwick
