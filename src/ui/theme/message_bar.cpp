/*
 * Lays out a warning-icon label, a wrapping themed text label and a round dismiss button in one
 * row, each named from MessageBarNames. Clicking the button only emits dismissed and leaves hiding
 * to the owner. Theme changes recolour the icon through its style sheet and repaint the tinted
 * background.
 */
#include "ui/theme/message_bar.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/round_icon_button.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kIconSize = 20;
constexpr int kTextSize = 13;

} // namespace

MessageBar::MessageBar(const MessageBarNames& names, QWidget* parent) : QWidget(parent)
{
    setObjectName(names.bar);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(10);

    // The icon is a label drawing the font glyph, so its colour comes from the style sheet that
    // restyle sets.
    icon_ = new QLabel(MaterialIcons::glyph(MaterialIcons::warning), this);
    icon_->setFont(MaterialIcons::font(kIconSize));
    row->addWidget(icon_, 0, Qt::AlignTop);

    text_ = new ThemedLabel(QString(), kTextSize, ColorRole::text, QFont::Normal, this);
    text_->setObjectName(names.text);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch factor 1 gives the text all spare width; icon and button, aligned top, stay level
    // with the first line when the text wraps.
    row->addWidget(text_, 1);

    dismiss_ = new RoundIconButton(MaterialIcons::close, 18, ColorRole::textMuted, QStringLiteral("Dismiss"), this);
    dismiss_->setObjectName(names.dismiss);
    connect(dismiss_, &QAbstractButton::clicked, this, &MessageBar::dismissed);
    row->addWidget(dismiss_, 0, Qt::AlignTop);

    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &MessageBar::restyle);
}

void MessageBar::setMessage(const QString& message)
{
    text_->setText(message);
    // The accessible name follows the text, so screen readers read the message itself.
    text_->setAccessibleName(message);
}

QString MessageBar::message() const { return text_->text(); }

void MessageBar::restyle()
{
    icon_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(CurrentTheme::color(ColorRole::warning).name(QColor::HexArgb)));
    update();
}

void MessageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    QColor wash = CurrentTheme::color(ColorRole::warning);
    // Alpha 40 of 255 lays a faint warning tint over the opaque surface fill; the next line then
    // draws the bottom row in the full warning colour.
    wash.setAlpha(40);
    painter.fillRect(rect(), wash);
    painter.fillRect(QRect(0, height() - 1, width(), 1), CurrentTheme::color(ColorRole::warning));
}

} // namespace penwick
