/*
 * Shows tag suggestions as clickable chips in a row that scrolls sideways, between an icon and
 * label on the left and a dismiss button on the right. The constructor builds this layout once.
 * setSuggestions replaces only the chips inside the scroll area's content widget and keeps the
 * trailing stretch, so the chips stay packed to the left. Each chip's click emits accepted with
 * its tag, and the close button emits dismissed. restyle recolours the labels on every theme
 * change, and paintEvent draws the background and bottom border in the current theme's colours.
 */
#include "ui/editor/suggestion_strip.h"

#include "ui/kit/kit_button.h"
#include "ui/kit/round_icon_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace penwick::editor {
namespace {

constexpr int kIconSize = 16;
constexpr int kScrollBarHeight = 4;
constexpr int kChipHeight = 26;
constexpr int kChipPadding = 11;  // the line and the space inside it, either side of the tag
constexpr qreal kChipRadius = 12;
// 30 of 255 is an alpha of about 12 %, a faint tint of the accent.
constexpr qreal kChipFillAlpha = 30 / 255.0;

// One suggested tag: the tag in accent inside an accent outline, on a faint accent fill, or on
// the border colour under the mouse.
class SuggestionChip final : public KitButton {
public:
    // With no focus, clicking a chip leaves the keyboard focus where it was. The fixed height
    // keeps every chip the same height whatever the font.
    SuggestionChip(const QString& tag, QWidget* parent) : KitButton(parent)
    {
        setText(tag);
        setObjectName(QStringLiteral("suggestionChip"));
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(kChipHeight);
    }

    QSize sizeHint() const override
    {
        // The width is the tag's advance plus padding on both sides. For example, a 40-pixel tag
        // gives a 62 × 26 chip.
        return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor accent = CurrentTheme::color(ColorRole::accent);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(accent, 1));
        // Under the mouse only the fill changes, to the border colour. The accent outline and text
        // stay.
        painter.setBrush(isHovered() ? CurrentTheme::color(ColorRole::border) : withAlpha(accent, kChipFillAlpha));
        // The half-pixel inset lets the 1-pixel pen fall inside the widget, so the outline is not
        // clipped at its edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

SuggestionStrip::SuggestionStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("suggestionStrip"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(8);

    icon_ = new QLabel(MaterialIcons::glyph(MaterialIcons::autoAwesome), this);
    icon_->setFont(MaterialIcons::font(kIconSize));
    label_ = new QLabel(QStringLiteral("Suggested tags:"), this);
    layout->addWidget(icon_);
    layout->addWidget(label_);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // chips_ is created without a parent. setWidget below gives it to the scroll area, which then
    // owns it.
    chips_ = new QWidget;
    chipLayout_ = new QHBoxLayout(chips_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(6);
    // The stretch is always the last item. setSuggestions removes everything before it and inserts
    // chips ahead of it, so the chips stay on the left.
    chipLayout_->addStretch(1);
    scroll->setWidget(chips_);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->horizontalScrollBar(), kScrollBarHeight);
    // The fixed height keeps the strip the same height whether or not the sideways scroll bar is
    // showing.
    scroll->setFixedHeight(36);
    layout->addWidget(scroll, 1);

    close_ = new RoundIconButton(MaterialIcons::clear, kIconSize, ColorRole::textMuted, QStringLiteral("Dismiss"), this);
    close_->setObjectName(QStringLiteral("dismissSuggestions"));
    // This connects signal to signal: a click on the close button re-emits as dismissed.
    connect(close_, &QAbstractButton::clicked, this, &SuggestionStrip::dismissed);
    layout->addWidget(close_);

    restyle();
    // restyle runs once here for the initial colours, then again on each theme change.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &SuggestionStrip::restyle);
}

void SuggestionStrip::setSuggestions(const QList<TagSuggestion>& suggestions)
{
    // This removes every item except the stretch at the end. takeAt hands back the layout item, so
    // both the chip widget and the item are deleted here.
    while (chipLayout_->count() > 1) {
        QLayoutItem* item = chipLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const TagSuggestion& suggestion : suggestions) {
        // Each chip is parented to chips_, so it is deleted with the strip if it is never
        // replaced.
        auto* chip = new SuggestionChip(suggestion.tag(), chips_);
        chip->setToolTip(suggestion.toString());
        const QString tag = suggestion.tag();
        // The tag is copied into the lambda, so the handler does not refer to the loop's
        // suggestion after the loop ends.
        connect(chip, &QAbstractButton::clicked, this, [this, tag] { emit accepted(tag); });
        // Inserting at 0, 1, 2 and so on keeps the chips in the order given, all ahead of the
        // stretch.
        chipLayout_->insertWidget(at++, chip);
    }
}

void SuggestionStrip::restyle()
{
    setInk(*icon_, ColorRole::accent);
    setInk(*label_, ColorRole::textMuted);
    // update makes paintEvent repaint the background and border in the new theme's colours.
    update();
}

void SuggestionStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    // This draws a 1-pixel border line along the bottom edge, over the surface fill.
    painter.fillRect(QRect(0, height() - 1, width(), 1), CurrentTheme::color(ColorRole::border));
}

} // namespace penwick::editor
