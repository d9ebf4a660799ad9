/*
 * Paints a flat panel in one theme role's colour with two centred lines of text, the given name
 * above a fixed note, and repaints on every theme change.
 */
#include "ui/shell/placeholder_view.h"

#include "ui/theme/current_theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace penwick {

PlaceholderView::PlaceholderView(AppScope& scope, const QString& name, ColorRole fill, QWidget* parent)
    : QWidget(parent), scope_(scope), name_(name), fill_(fill)
{
    setObjectName(QStringLiteral("placeholder"));
    setAccessibleName(name);
    // qOverload picks the argument-free update(), since QWidget::update is overloaded.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void PlaceholderView::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.fillRect(rect(), roles.color(fill_));

    QFont title = font();
    title.setPointSizeF(13);
    title.setWeight(QFont::DemiBold);
    QFont note = font();
    note.setPointSizeF(10);
    const int titleHeight = QFontMetrics(title).height();
    const int noteHeight = QFontMetrics(note).height();
    // Centres the whole block of title, 4 px gap and note: with a 200 px height, a 20 px title and
    // a 14 px note, top is (200 - 20 - 4 - 14) / 2 = 81.
    const int top = (height() - titleHeight - 4 - noteHeight) / 2;

    painter.setFont(title);
    painter.setPen(roles.text());
    painter.drawText(QRect(0, top, width(), titleHeight), Qt::AlignCenter, name_);
    painter.setFont(note);
    painter.setPen(roles.textMuted());
    painter.drawText(QRect(0, top + titleHeight + 4, width(), noteHeight), Qt::AlignCenter,
                     QStringLiteral("Not built yet"));
}

} // namespace penwick
