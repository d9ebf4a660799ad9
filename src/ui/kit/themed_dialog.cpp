/*
 * Shows a frameless dialog, cut to rounded corners by a window mask and painted on the surface
 * colour with a border outline. Fields registered through adoptField or makeTextArea are kept in a
 * list. Each field is styled when it is added and restyled from the current roles on every theme
 * change. labelled stacks a muted caption above a field.
 */
#include "ui/kit/themed_dialog.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/themed_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kRadius = 16;
constexpr int kCaptionSize = 12;
// What the field look adds around a text area's lines: padding and border, top and bottom.
constexpr int kFieldPadding = 6;
// Two pixels, the width of the focused border, so the text keeps its room while the field has
// focus.
constexpr int kFieldBorder = 2;
constexpr int kFieldTextSize = 13;

} // namespace

ThemedDialog::ThemedDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &ThemedDialog::restyle);
}

void ThemedDialog::adoptField(QWidget* field)
{
    fields_.append(field);
    // Styles the new field at once instead of waiting for the next theme change.
    restyle();
}

QPlainTextEdit* ThemedDialog::makeTextArea(const QString& objectName, const QString& accessibleName, int lines)
{
    auto* area = new QPlainTextEdit;
    area->setObjectName(objectName);
    area->setAccessibleName(accessibleName);
    area->setTabChangesFocus(true);
    adoptField(area);
    QFont font = area->font();
    // Measured at the same 13 px size the field sheet sets, so the computed height matches the
    // drawn text.
    font.setPixelSize(kFieldTextSize);
    const int textHeight = QFontMetrics(font).lineSpacing() * lines;
    // The height is the text lines plus padding, border and document margin on both sides. For
    // example, 16 px line spacing, 3 lines and a margin of 4 give 48 + 12 + 4 + 8 = 72 px.
    area->setFixedHeight(textHeight + 2 * kFieldPadding + 2 * kFieldBorder + 2 * int(area->document()->documentMargin()));
    return area;
}

QWidget* ThemedDialog::labelled(const QString& label, QWidget* field)
{
    // The box is created without a parent; it belongs to whatever layout or widget the caller adds
    // it to.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new ThemedLabel(label, kCaptionSize, ColorRole::textMuted));
    column->addWidget(field);
    return box;
}

void ThemedDialog::restyle()
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    for (QWidget* field : fields_) {
        // Selected text is drawn in the background colour on the accent. Focus replaces the 1 px
        // border with a 2 px accent border.
        field->setStyleSheet(QStringLiteral("* { color: %1; background: %2; border: 1px solid %3;"
                                            " border-radius: 8px; padding: 6px 8px; font-size: 13px;"
                                            " selection-background-color: %4; selection-color: %2; }"
                                            "*:focus { border: 2px solid %4; }")
                                 .arg(roles.text().name(), roles.background().name(), roles.border().name(),
                                      roles.accent().name()));
    }
    // Repaints the dialog's own surface and outline in the new colours.
    update();
}

void ThemedDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A mask, not a translucent window: without a compositing manager the corners outside the
    // rounding would show black.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The path is flattened to an integer polygon, so the mask follows the rounding in whole-pixel
    // steps.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void ThemedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole rectangle is filled first; the mask clips away whatever lies outside the rounding.
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CurrentTheme::color(ColorRole::border), 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the 1 px outline falls on pixel centres inside the mask.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace penwick
