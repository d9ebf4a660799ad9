/*
 * Keeps a label's font, role colour and shown text in step with the theme and its own width. The
 * constructor fixes the pixel size and weight, forces plain text, and reapplies the role colour
 * whenever the theme changes. setFullText stores the whole text, and showFitted derives what is
 * shown from it: the whole text, or with elision on, that text cut with an ellipsis to the current
 * width, recomputed on each resize.
 */
#include "ui/theme/themed_label.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/role_ink.h"

#include <QFontMetrics>

namespace penwick {

ThemedLabel::ThemedLabel(const QString& text, int pixelSize, ColorRole role, QFont::Weight weight, QWidget* parent)
    : QLabel(text, parent), role_(role)
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    setFont(f);
    setTextFormat(Qt::PlainText);
    applyColor();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &ThemedLabel::applyColor);
}

void ThemedLabel::setRole(ColorRole role)
{
    role_ = role;
    applyColor();
}

void ThemedLabel::applyColor() { setInk(*this, role_); }

void ThemedLabel::setElided(bool elided)
{
    elided_ = elided;
    // An ignored horizontal policy lets layouts squeeze the label below its text's width.
    setSizePolicy(elided ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
    showFitted();
}

void ThemedLabel::setFullText(const QString& text)
{
    // The early return also needs something on screen, so a repeat call still refreshes a label
    // that shows nothing.
    if (text == fullText_ && !this->text().isEmpty())
        return;
    fullText_ = text;
    setAccessibleName(text);
    showFitted();
}

QSize ThemedLabel::minimumSizeHint() const
{
    if (!elided_)
        return QLabel::minimumSizeHint();
    return {0, QFontMetrics(font()).height()};
}

void ThemedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (elided_)
        showFitted();
}

void ThemedLabel::showFitted()
{
    // std::max keeps a negative width from reaching elidedText.
    setText(elided_ ? QFontMetrics(font()).elidedText(fullText_, Qt::ElideRight, std::max(0, width()))
                    : fullText_);
}

} // namespace penwick
