/*
 * Lays out the trimmed text paragraph by paragraph with QTextLayout at a given width, stopping at
 * maxLines and eliding the last line. The same line computation serves heightForWidth, so layouts
 * size the widget to exactly the lines it will paint. paintEvent redraws those lines at the
 * current width. Text changes and resizes call updateGeometry so that the height is asked for
 * again.
 */
#include "ui/metadata/elided_text.h"

#include "ui/theme/current_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace penwick::metadata {

ElidedText::ElidedText(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(maxLines)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void ElidedText::setText(const QString& text)
{
    // Setting equal text returns early, skipping the geometry update and the repaint.
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    // The line count, and so the height, depends on the text.
    updateGeometry();
    update();
}

QStringList ElidedText::linesFor(int width) const
{
    QStringList lines;
    const QString text = text_.trimmed();
    // Blank text, or no width yet, gives no lines; heightForWidth still reserves one line.
    if (text.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics metrics(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each line break of the text starts a new line; long paragraphs wrap.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Reached when the line about to be added is the last one allowed. With maxLines 2 and
            // the text "a\nb\nc", "a" fills the first line and "b" arrives here with "c" still
            // left, giving "a" and "b…".
            if (lines.size() == maxLines_ - 1) {
                // The last line allowed: the rest of this paragraph, cut to fit, and an
                // ellipsis whenever anything is left out.
                const QString rest = paragraph.mid(line.textStart()).trimmed();
                const bool more = p + 1 < paragraphs.size();
                // elidedText cuts a rest that is too wide with its own ellipsis; the ellipsis
                // added here only marks paragraphs left out after this one.
                lines << metrics.elidedText(more ? rest + QStringLiteral("\u2026") : rest, Qt::ElideRight, width);
                layout.endLayout();
                return lines;
            }
            // Trimmed so that wrapped lines do not begin or end with the spaces they broke at.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

QStringList ElidedText::shownLines() const { return linesFor(width()); }

int ElidedText::heightForWidth(int width) const
{
    // At least one line, so empty text still keeps the widget one line high.
    const int count = qMax<qsizetype>(1, linesFor(width).size());
    return count * QFontMetrics(font()).lineSpacing();
}

QSize ElidedText::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The width hint measures the first 60 characters. Before the widget has a width, the height
    // is measured at 400 px.
    return {metrics.horizontalAdvance(text_.left(60)), heightForWidth(width() > 0 ? width() : 400)};
}

QSize ElidedText::minimumSizeHint() const { return {40, QFontMetrics(font()).lineSpacing()}; }

void ElidedText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change the line count, so the layout has to ask for the height again.
    updateGeometry();
}

void ElidedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(CurrentTheme::color(ColorRole::text));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    int y = 0;
    for (const QString& line : shownLines()) {
        // Each line is centred vertically in a row of lineSpacing, the same row height
        // heightForWidth counts.
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

} // namespace penwick::metadata
