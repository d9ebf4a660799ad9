/*
 * Builds the buttons at a dialog's foot. DialogButton sizes itself from its label's font metrics
 * and paints either an accent fill or role-coloured text with a hover wash. DialogButtonRow
 * creates each button with the dialog as parent, names it and lays it out in the order added.
 * addFilled also makes its button the dialog's default, and addCancel connects its click to
 * reject.
 */
#include "ui/kit/dialog_buttons.h"

#include "ui/theme/current_theme.h"

#include <QDialog>
#include <QFontMetrics>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kLabelSize = 13;
constexpr int kPaddingV = 8;
constexpr int kTextPaddingH = 14;
constexpr int kFilledPaddingH = 18;
constexpr int kRadius = 8;
constexpr qreal kHoverAlpha = 0x22 / 255.0;
// A QColor::lighter factor, so 112 gives an accent 12 % brighter.
constexpr int kFilledHoverLighter = 112;  // percent
constexpr int kSpacing = 8;

} // namespace

DialogButton::DialogButton(const QString& label, Kind kind, ColorRole role, QWidget* parent)
    : KitButton(parent), kind_(kind), role_(role)
{
    setText(label);
    QFont f = font();
    f.setPixelSize(kLabelSize);
    if (kind == Kind::filled)
        f.setWeight(QFont::DemiBold);
    setFont(f);
    // Overrides the setAutoDefault(false) from KitButton, for the filled kind only.
    if (kind == Kind::filled)
        setAutoDefault(true);
}

QSize DialogButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int padding = kind_ == Kind::filled ? kFilledPaddingH : kTextPaddingH;
    // Width is the label's advance plus padding on both sides; e.g. a 40 px label on a filled
    // button gives 40 + 2 × 18 = 76 px. Height is the line spacing plus 16.
    return {metrics.horizontalAdvance(text()) + 2 * padding, metrics.lineSpacing() + 2 * kPaddingV};
}

void DialogButton::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (kind_ == Kind::filled) {
        // Focus lights the filled button as well as hover does; a text button reacts to hover
        // only.
        const bool lit = isHovered() || hasFocus();
        paintWash(painter, rect(), lit ? roles.accent().lighter(kFilledHoverLighter) : roles.accent(), kRadius);
        // The label is drawn in the background colour so it reads against the accent fill.
        painter.setPen(roles.background());
    } else {
        if (isHovered())
            paintWash(painter, rect(), withAlpha(roles.color(role_), kHoverAlpha), kRadius);
        painter.setPen(roles.color(role_));
    }
    // TextShowMnemonic draws an & in the label as an underlined shortcut letter rather than as a
    // literal character.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

DialogButtonRow::DialogButtonRow(QDialog& dialog) : dialog_(dialog) { setSpacing(kSpacing); }

QPushButton* DialogButtonRow::addText(const QString& label, ColorRole role, const QString& name)
{
    return add(new DialogButton(label, DialogButton::Kind::text, role, &dialog_), name);
}

QPushButton* DialogButtonRow::addFilled(const QString& label, const QString& name)
{
    QPushButton* button = add(new DialogButton(label, DialogButton::Kind::filled, ColorRole::accent, &dialog_), name);
    // Making it the default lets Return press it wherever focus is in the dialog.
    button->setDefault(true);
    return button;
}

QPushButton* DialogButtonRow::addCancel()
{
    QPushButton* cancel = addText(QStringLiteral("Cancel"), ColorRole::textMuted, QStringLiteral("cancelButton"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog_, &QDialog::reject);
    return cancel;
}

QPushButton* DialogButtonRow::add(DialogButton* button, const QString& name)
{
    button->setObjectName(name);
    addWidget(button);
    return button;
}

} // namespace penwick
