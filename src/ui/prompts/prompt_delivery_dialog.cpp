/*
 * Builds the dialog that presents a delivered prompt: a heading, the source pool's name, the
 * prompt text in a rounded panel, its category when it has one, and a row of Close, Skip and Write
 * Entry. Close rejects the dialog; Skip and Write Entry accept it and then run the callback the
 * caller passed in, so the dialog's result tells a choice from a plain close.
 */
#include "ui/prompts/prompt_delivery_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/rounded_panel.h"
#include "ui/prompts/prompt_chip.h"
#include "ui/prompts/prompt_icons.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

// A dialog choice with an icon: Skip (outlined look: the muted text colour) and Write Entry.
FlatButton* iconChoice(char16_t icon, const QString& label, ColorRole role, const QString& name)
{
    auto* button = new FlatButton(icon, 18, label, role);
    button->setObjectName(name);
    button->setAccessibleName(label);
    return button;
}

} // namespace

PromptDeliveryDialog::PromptDeliveryDialog(const QString& poolName, const JournalPrompt& prompt,
                                           std::function<void()> onSkip, std::function<void()> onWrite,
                                           QWidget* parent)
    : ThemedDialog(parent), prompt_(prompt)
{
    setObjectName(QStringLiteral("promptDeliveryDialog"));
    setWindowTitle(QStringLiteral("Journal Prompt"));
    // These bounds keep the dialog between 440 and 520 px wide, and the wrapped prompt text fits
    // within them.
    setMaximumSize(520, 400);
    setMinimumWidth(440);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* sparkle = new ThemedLabel(MaterialIcons::glyph(MaterialIcons::autoAwesome), 22, ColorRole::accent);
    sparkle->setFont(MaterialIcons::font(22));
    titleRow->addWidget(sparkle);
    // The visible heading reuses the window title, so both read "Journal Prompt".
    titleRow->addWidget(new ThemedLabel(windowTitle(), 18, ColorRole::text, QFont::Bold), 1);
    column->addLayout(titleRow);

    auto* from = new ThemedLabel(QStringLiteral("From: ") + poolName, 12, ColorRole::textMuted);
    from->setObjectName(QStringLiteral("deliveryPoolName"));
    column->addWidget(from);

    auto* box = new RoundedPanel(8);
    box->setObjectName(QStringLiteral("deliveryPromptBox"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 14, 16, 14);
    auto* text = new ThemedLabel(prompt.text(), 16, ColorRole::text, QFont::Medium);
    text->setObjectName(QStringLiteral("deliveryPromptText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxColumn->addWidget(text);
    // The prompt box takes the stretch, so extra height goes to the text.
    column->addWidget(box, 1);

    // No chip is added for a prompt without a category.
    if (prompt.category()) {
        auto* chip = new PromptChip(0, *prompt.category(), ColorRole::accent);
        chip->setObjectName(QStringLiteral("deliveryCategory"));
        column->addWidget(chip, 0, Qt::AlignLeft);
    }

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    QPushButton* close = buttons->addText(QStringLiteral("Close"), ColorRole::textMuted, QStringLiteral("closeDeliveryButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    skip_ = iconChoice(prompt_icons::skipNext, QStringLiteral("Skip"), ColorRole::textMuted, QStringLiteral("skipButton"));
    buttons->addWidget(skip_);
    write_ = iconChoice(MaterialIcons::edit, QStringLiteral("Write Entry"), ColorRole::accent,
                        QStringLiteral("writeEntryButton"));
    buttons->addWidget(write_);
    // accept() runs before the callback, so the dialog is already closed when the callback starts;
    // an empty std::function is skipped.
    connect(skip_, &QPushButton::clicked, this, [this, onSkip = std::move(onSkip)] {
        accept();
        if (onSkip)
            onSkip();
    });
    connect(write_, &QPushButton::clicked, this, [this, onWrite = std::move(onWrite)] {
        accept();
        if (onWrite)
            onWrite();
    });
    column->addLayout(buttons);
    // Sizes the dialog to its content once every row is in place.
    adjustSize();
}

} // namespace penwick
