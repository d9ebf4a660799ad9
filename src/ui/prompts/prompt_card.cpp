/*
 * Shows one prompt as a card that switches between a view mode and an in-place edit mode.
 * display() copies the prompt into prompt_ and refreshes the labels; startEditing() and
 * stopEditing() swap the label for the text field and the edit and delete buttons for cancel and
 * save, with editing_ telling which mode is on. Deletions and edits go to the prompt provider
 * through userMessages().attempt(), each using a copy of prompt_ taken before the call.
 */
#include "ui/prompts/prompt_card.h"

#include "providers/app_scope.h"
#include "providers/prompt_provider.h"
#include "providers/user_message_provider.h"
#include "ui/kit/round_icon_button.h"
#include "ui/prompts/prompt_chip.h"
#include "ui/prompts/prompt_icons.h"
#include "ui/prompts/prompts_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"
#include "ui/theme/themed_label.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kTextSize = 14;
constexpr int kFooterSize = 12;
constexpr int kFieldLines = 3;

// A small icon with a text after it, in one role.
QWidget* iconText(char16_t icon, ThemedLabel* text, ColorRole role)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    auto* glyph = new ThemedLabel(MaterialIcons::glyph(icon), 14, role);
    glyph->setFont(MaterialIcons::font(14));
    row->addWidget(glyph);
    row->addWidget(text);
    return box;
}

} // namespace

PromptCard::PromptCard(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), prompt_(JournalPrompt::create({}, {}, std::nullopt, 1.0, std::nullopt, scope.clock()))
{
    setObjectName(QStringLiteral("promptCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(8);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    text_ = new ThemedLabel(QString(), kTextSize, ColorRole::text);
    text_->setObjectName(QStringLiteral("promptText"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text_);
    field_ = new QPlainTextEdit;
    field_->setObjectName(QStringLiteral("promptEditField"));
    field_->setAccessibleName(QStringLiteral("Prompt text"));
    field_->setTabChangesFocus(true);
    QFont fieldFont = field_->font();
    fieldFont.setPixelSize(kTextSize);
    field_->setFont(fieldFont);
    // Fixed at three lines of the field's font plus the document margin above and below and 4 px
    // more: with a line spacing of 17 px and a margin of 4, 17 × 3 + 8 + 4 = 63 px.
    field_->setFixedHeight(QFontMetrics(fieldFont).lineSpacing() * kFieldLines + 2 * int(field_->document()->documentMargin()) + 4);
    // Lets eventFilter() see the field's key presses before the field handles them.
    field_->installEventFilter(this);
    setInk(*field_, ColorRole::text);
    column->addWidget(field_);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    category_ = new PromptChip(0, QString(), ColorRole::accent);
    category_->setObjectName(QStringLiteral("promptCategory"));
    footer->addWidget(category_);
    useCount_ = new ThemedLabel(QString(), kFooterSize, ColorRole::textMuted);
    useCount_->setObjectName(QStringLiteral("promptUseCount"));
    footer->addWidget(iconText(MaterialIcons::barChart, useCount_, ColorRole::textMuted));
    auto* coolingText = new ThemedLabel(QStringLiteral("Cooling"), kFooterSize, ColorRole::warning);
    cooling_ = iconText(prompt_icons::timer, coolingText, ColorRole::warning);
    cooling_->setObjectName(QStringLiteral("promptCooling"));
    footer->addWidget(cooling_);
    weightText_ = new ThemedLabel(QString(), kFooterSize, ColorRole::textMuted);
    weightText_->setObjectName(QStringLiteral("promptWeight"));
    weight_ = iconText(prompt_icons::balance, weightText_, ColorRole::textMuted);
    footer->addWidget(weight_);
    footer->addStretch(1);
    column->addLayout(footer);
    row->addLayout(column, 1);

    edit_ = new RoundIconButton(MaterialIcons::edit, 18, ColorRole::textMuted, QStringLiteral("Edit prompt"));
    edit_->setObjectName(QStringLiteral("editPromptButton"));
    delete_ = new RoundIconButton(MaterialIcons::deleteOutline, 18, ColorRole::textMuted, QStringLiteral("Delete prompt"));
    delete_->setObjectName(QStringLiteral("deletePromptButton"));
    cancel_ = new RoundIconButton(MaterialIcons::close, 18, ColorRole::textMuted, QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelEditButton"));
    save_ = new RoundIconButton(MaterialIcons::check, 18, ColorRole::accent, QStringLiteral("Save"));
    save_->setObjectName(QStringLiteral("saveEditButton"));
    for (RoundIconButton* button : {edit_, delete_, cancel_, save_})
        row->addWidget(button, 0, Qt::AlignTop);

    connect(edit_, &QAbstractButton::clicked, this, &PromptCard::startEditing);
    connect(delete_, &QAbstractButton::clicked, this, [this] {
        // Copied first, since the provider's change notice may re-display this card with another
        // prompt while deletePrompt() runs.
        const JournalPrompt prompt = prompt_;
        scope_.userMessages().attempt(QStringLiteral("delete the prompt"),
                                      [&] { scope_.prompts().deletePrompt(prompt.poolId(), prompt.id()); });
    });
    connect(save_, &QAbstractButton::clicked, this, &PromptCard::save);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        // Refilled here because display() leaves the field alone only while editing; after a
        // cancel with no later change the typed text would otherwise stay for the next edit.
        field_->setPlainText(prompt_.text());
        stopEditing();
    });
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, [this] {
        // The field's text colour is set through setInk() rather than read while painting, so it
        // is applied again here; update() repaints the card's background and border.
        setInk(*field_, ColorRole::text);
        update();
    });
    stopEditing();
}

void PromptCard::display(const JournalPrompt& prompt, bool weightedPool)
{
    // Compared before prompt_ is replaced: a card reused for another prompt leaves edit mode, so
    // half-typed text cannot be saved onto the wrong prompt, and the field then takes the new text
    // below.
    const bool otherPrompt = prompt.id() != prompt_.id();
    prompt_ = prompt;
    if (otherPrompt && editing_)
        stopEditing();
    text_->setText(prompt.text());
    // A card being edited keeps the user's text; only the label follows the new prompt.
    if (!editing_)
        field_->setPlainText(prompt.text());
    category_->setVisible(prompt.category().has_value());
    category_->setText(prompt.category().value_or(QString()));
    useCount_->setText(QString::number(prompt.useCount()));
    // Checked once against the clock's current time; the warning stays as it is until the next
    // display().
    cooling_->setVisible(prompt.isOnCooldown(scope_.clock().now()));
    weight_->setVisible(weightedPool);
    weightText_->setText(weightLabel(prompt.weight()));
}

void PromptCard::startEditing()
{
    editing_ = true;
    text_->hide();
    field_->show();
    edit_->hide();
    delete_->hide();
    cancel_->show();
    save_->show();
    field_->setFocus(Qt::OtherFocusReason);
    field_->moveCursor(QTextCursor::End);
}

void PromptCard::stopEditing()
{
    editing_ = false;
    field_->hide();
    text_->show();
    cancel_->hide();
    save_->hide();
    edit_->show();
    delete_->show();
}

void PromptCard::save()
{
    const QString text = field_->toPlainText().trimmed();
    const JournalPrompt prompt = prompt_;
    // View mode is restored before the provider call, so a display() caused by the update writes
    // the new text into the field; prompt_ was copied because that display() may replace it.
    stopEditing();
    // Empty or unchanged text saves nothing: "  Hello " trims to "Hello", which against a prompt
    // text of "Hello" returns here.
    if (text.isEmpty() || text == prompt.text())
        return;
    scope_.userMessages().attempt(QStringLiteral("save the prompt"),
                                  [&] { scope_.prompts().updatePrompt(prompt.copyWith({.text = text})); });
}

bool PromptCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Return is passed on, so it inserts a line break in the field.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            save();
            // Returning true swallows the key, so the Return that saved adds no line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PromptCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so the 1 px border lands on whole pixels inside the widget; the
    // corners have a 10 px radius.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(shape, CurrentTheme::color(ColorRole::surface));
    painter.setPen(CurrentTheme::color(ColorRole::border));
    painter.drawPath(shape);
}

} // namespace penwick
