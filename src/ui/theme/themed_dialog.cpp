/*
 * Builds a frameless dialog whose buttons and fields are kept in three lists and restyled together
 * from the current theme's roles. makeTextButton, makeFilledButton and adoptField each append to
 * their list and then call restyle, so a new widget gets its look at once. The theme's changed
 * signal also calls restyle, which rewrites every registered widget's style sheet and repaints.
 * resizeEvent clips the window to a rounded rectangle of kRadius, and paintEvent fills the surface
 * colour and strokes a border-coloured outline along that same rectangle.
 */
#include "ui/theme/themed_dialog.h"

#include "ui/theme/current_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace penwick {
namespace {

// Corner radius in pixels, shared by the mask and the painted outline so that their curves line
// up.
constexpr int kRadius = 16;
// Pixel font size used by both kinds of button.
constexpr int kButtonSize = 13;

} // namespace

// The frameless flag drops the window manager's frame; paintEvent draws the dialog's own edge
// instead.
ThemedDialog::ThemedDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // With this as the context, Qt drops the connection when the dialog is destroyed.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &ThemedDialog::restyle);
}

QPushButton* ThemedDialog::makeTextButton(const QString& label, ColorRole role)
{
    auto* button = new QPushButton(label, this);
    // A QPushButton in a QDialog is auto-default, so it would take Enter while it has focus; only
    // filled buttons keep that.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    textButtons_.append({button, role});
    // restyle rewrites every registered widget, not only the new one, so all of them stay on the
    // same theme.
    restyle();
    return button;
}

QPushButton* ThemedDialog::makeFilledButton(const QString& label)
{
    auto* button = new QPushButton(label, this);
    button->setCursor(Qt::PointingHandCursor);
    filledButtons_.append(button);
    restyle();
    return button;
}

void ThemedDialog::adoptField(QWidget* field)
{
    fields_.append(field);
    restyle();
}

void ThemedDialog::restyle()
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    for (const auto& [button, role] : textButtons_) {
        // The hover colour replaces "#" in the role's "#rrggbb" name with "#22", giving an ARGB
        // value with alpha 0x22. For example, "#3366cc" becomes "#223366cc", a faint tint of the
        // label colour.
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                             " padding: 8px 14px; font-size: %2px; border-radius: 8px; }"
                                             "QPushButton:hover { background: %3; }")
                                  .arg(roles.color(role).name())
                                  .arg(kButtonSize)
                                  .arg(roles.color(role).name().replace(QLatin1Char('#'), QStringLiteral("#22"))));
    }
    for (QPushButton* button : filledButtons_) {
        // The two-argument arg() fills %1 and %2 in one pass. %3 gets the size, and %4 gets the
        // accent lightened by a factor of 1.12, which is used for both hover and keyboard focus.
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                             " padding: 8px 18px; font-size: %3px; font-weight: 600;"
                                             " border-radius: 8px; }"
                                             "QPushButton:hover, QPushButton:focus { background: %4; }")
                                  .arg(roles.background().name(), roles.accent().name())
                                  .arg(kButtonSize)
                                  .arg(roles.accent().lighter(112).name()));
    }
    for (QWidget* field : fields_) {
        // The "*" selector applies the rule to whatever class the field is. Selected text uses the
        // background colour on the accent, and focus thickens the border to 2 px of accent.
        field->setStyleSheet(QStringLiteral("* { color: %1; background: %2; border: 1px solid %3;"
                                            " border-radius: 8px; padding: 6px 8px; font-size: 13px;"
                                            " selection-background-color: %4; selection-color: %2; }"
                                            "*:focus { border: 2px solid %4; }")
                                 .arg(roles.text().name(), roles.background().name(), roles.border().name(),
                                      roles.accent().name()));
    }
    // Schedules a repaint so paintEvent picks up the new surface and border colours.
    update();
}

void ThemedDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A mask, not a translucent window: without a compositing manager the corners outside the
    // rounding would show black.
    QPainterPath outline;
    // The mask is rebuilt from the new rect on every resize, so it always matches the window's
    // size.
    outline.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // toFillPolygon flattens the curves and toPolygon rounds them to whole pixels, so the mask
    // edge is hard. Only the painted outline is antialiased.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void ThemedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill covers the whole rect; the corners beyond the rounding are cut away by the mask.
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CurrentTheme::color(ColorRole::border), 1));
    painter.setBrush(Qt::NoBrush);
    // Insetting by half a pixel centres the 1 px pen on pixel centres, so the line is crisp and
    // lies fully inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace penwick
