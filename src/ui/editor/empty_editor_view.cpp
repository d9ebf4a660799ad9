/*
 * Builds the view shown while no entry is selected: a centred column of note icon, title, hint and
 * a rounded prompt card, with a stretch of weight 1 above and 2 below, so the content sits in the
 * upper third of the spare height. setPrompt fills the card's two text labels, and both it and
 * resizeEvent call fitCard, which fixes the prompt label's height to what its wrapped text needs
 * at the card's current inner width. restyle sets each label's ink from a theme colour role and
 * runs again on every theme change.
 */
#include "ui/editor/empty_editor_view.h"

#include "ui/kit/rounded_panel.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace penwick::editor {
namespace {

constexpr int kNoteIconSize = 64;
// Upper bound for the card's width, used both as its maximum width and as the clamp in fitCard.
constexpr int kCardWidth = 420;
// Margin on every side of the column; fitCard subtracts it twice to get the room left for the
// card.
constexpr int kMargin = 32;
constexpr int kCardRadius = 12;

// Creates a label owned by parent and gives it an object name, so each label can be told apart by
// name.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* out = new QLabel(text, parent);
    out->setObjectName(name);
    return out;
}

} // namespace

EmptyEditorView::EmptyEditorView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(12);
    // Weight 1 here against weight 2 at the bottom splits the leftover height one third above and
    // two thirds below the content.
    column->addStretch(1);

    icon_ = label(QStringLiteral("emptyIcon"), MaterialIcons::glyph(MaterialIcons::editNote), this);
    icon_->setFont(MaterialIcons::font(kNoteIconSize));
    icon_->setAlignment(Qt::AlignCenter);
    column->addWidget(icon_);

    title_ = label(QStringLiteral("emptyTitle"), QStringLiteral("Select an entry to start writing"), this);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(16);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    column->addWidget(title_);

    hint_ = label(QStringLiteral("emptyHint"), QStringLiteral("Or press Ctrl+N to create a new entry"), this);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    column->addWidget(hint_);
    column->addSpacing(20);

    card_ = new RoundedPanel(kCardRadius, this);
    card_->setObjectName(QStringLiteral("promptCard"));
    card_->setMaximumWidth(kCardWidth);
    // Expanding lets the card fill the row up to its maximum width rather than shrinking to its
    // contents.
    card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(20, 16, 20, 16);
    cardColumn->setSpacing(8);
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    cardIcon_ = label(QStringLiteral("promptCardIcon"), MaterialIcons::glyph(MaterialIcons::lightbulb), card_);
    cardIcon_->setFont(MaterialIcons::font(20));
    cardHeading_ = label(QStringLiteral("promptCardHeading"), QStringLiteral("Today's Prompt"), card_);
    QFont headingFont = cardHeading_->font();
    headingFont.setWeight(QFont::DemiBold);
    cardHeading_->setFont(headingFont);
    headingRow->addWidget(cardIcon_);
    headingRow->addWidget(cardHeading_);
    headingRow->addStretch(1);
    cardColumn->addLayout(headingRow);
    promptText_ = label(QStringLiteral("promptText"), QString(), card_);
    promptText_->setWordWrap(true);
    QFont promptFont = promptText_->font();
    // The prompt text is set one point larger than the label's default font.
    promptFont.setPointSizeF(promptFont.pointSizeF() + 1);
    promptText_->setFont(promptFont);
    cardColumn->addWidget(promptText_);
    promptCategory_ = label(QStringLiteral("promptCategory"), QString(), card_);
    cardColumn->addWidget(promptCategory_);
    // Centred, and narrower than its own width only when the view is.
    auto* cardRow = new QHBoxLayout;
    cardRow->addStretch(0);
    // The card alone has stretch 1, so it takes the row's width up to kCardWidth and the two side
    // stretches share whatever is left.
    cardRow->addWidget(card_, 1);
    cardRow->addStretch(0);
    column->addLayout(cardRow);
    column->addStretch(2);

    // Called once here so the labels are coloured before the first theme change arrives.
    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &EmptyEditorView::restyle);
}

void EmptyEditorView::setPrompt(const QString& text, const QString& category)
{
    promptText_->setText(text);
    promptCategory_->setText(category);
    // New text changes how many lines the prompt wraps to, so its height is refitted.
    fitCard();
}

void EmptyEditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCard();
}

void EmptyEditorView::fitCard()
{
    // Example: a 300-pixel view gives 300 - 64 = 236; an 800-pixel view gives 736, clamped to 420;
    // a 50-pixel view gives -14, clamped to 0.
    const int width = std::clamp(this->width() - 2 * kMargin, 0, kCardWidth);
    // A wrapped label: its height follows from the card's inner width at this view's width.
    const QMargins margins = card_->layout()->contentsMargins();
    // With the card's margins of 20 on each side, a 236-pixel card leaves 196 pixels for the text.
    // Because the height is fixed, it stays correct only if every change of text or width passes
    // through here.
    promptText_->setFixedHeight(promptText_->heightForWidth(width - margins.left() - margins.right()));
}

void EmptyEditorView::restyle()
{
    // Muted ink for the icon and hint, warning for the bulb, accent for the category, and plain
    // text for the rest.
    setInk(*icon_, ColorRole::textMuted);
    setInk(*title_, ColorRole::text);
    setInk(*hint_, ColorRole::textMuted);
    setInk(*cardIcon_, ColorRole::warning);
    setInk(*cardHeading_, ColorRole::text);
    setInk(*promptText_, ColorRole::text);
    setInk(*promptCategory_, ColorRole::accent);
}

} // namespace penwick::editor
