/*
 * Builds the message bar as one row: a warning or check icon, a wrapping, selectable label and a
 * dismiss button. The bar paints its own background: the surface colour, a translucent wash of the
 * tone, and a one-pixel line of the tone along the bottom. restyle recolours the icon whenever the
 * tone or the theme changes. The label's text is the only record of the message.
 */
#include "ui/kit/message_bar.h"

#include "ui/kit/round_icon_button.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kIconSize = 20;
constexpr int kTextSize = 13;

} // namespace

MessageBar::MessageBar(const QString& purpose, QWidget* parent) : QWidget(parent)
{
    // Lowers only the first letter for the bar and text names; e.g. "Export" gives "export". The
    // dismiss button uses purpose as given.
    const QString name = purpose.left(1).toLower() + purpose.mid(1);
    setObjectName(name + QStringLiteral("Bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(10);

    icon_ = new QLabel(MaterialIcons::glyph(MaterialIcons::warning), this);
    icon_->setFont(MaterialIcons::font(kIconSize));
    // The icon and the dismiss button keep to the top, so a message that wraps grows downward
    // beside them.
    row->addWidget(icon_, 0, Qt::AlignTop);

    text_ = new ThemedLabel(QString(), kTextSize, ColorRole::text, QFont::Normal, this);
    text_->setObjectName(name + QStringLiteral("Text"));
    text_->setWordWrap(true);
    // Mouse selection lets the user copy the message text.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text_, 1);

    dismiss_ = new RoundIconButton(MaterialIcons::close, 18, ColorRole::textMuted, QStringLiteral("Dismiss"), this);
    dismiss_->setObjectName(QStringLiteral("dismiss") + purpose);
    connect(dismiss_, &QAbstractButton::clicked, this, &MessageBar::dismissed);
    row->addWidget(dismiss_, 0, Qt::AlignTop);

    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &MessageBar::restyle);
}

void MessageBar::setMessage(const QString& message)
{
    text_->setText(message);
    text_->setAccessibleName(message);
}

QString MessageBar::message() const { return text_->text(); }

void MessageBar::setTone(ColorRole tone)
{
    tone_ = tone;
    // Only the success tone swaps in the check icon; every other tone shows the warning sign.
    icon_->setText(MaterialIcons::glyph(tone == ColorRole::success ? MaterialIcons::checkCircle : MaterialIcons::warning));
    restyle();
}

void MessageBar::restyle()
{
    setInk(*icon_, tone_);
    update();
}

void MessageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Surface is filled first, so the translucent wash (alpha 40 of 255) tints an opaque
    // background rather than whatever lies behind the bar.
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    QColor wash = CurrentTheme::color(tone_);
    wash.setAlpha(40);
    painter.fillRect(rect(), wash);
    // A one-pixel line at full tone along the bottom edge.
    painter.fillRect(QRect(0, height() - 1, width(), 1), CurrentTheme::color(tone_));
}

} // namespace penwick
