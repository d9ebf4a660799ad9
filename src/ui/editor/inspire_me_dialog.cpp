/*
 * Builds the modal prompt dialog: a heading, the word-wrapped prompt text, an accent-coloured
 * category and a button row. Each button stores its choice before calling accept(), so both end
 * the dialog as accepted. Callers must read choice() to tell them apart, and closing it any other
 * way leaves None.
 */
#include "ui/editor/inspire_me_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

#include <QFontInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace penwick::editor {

InspireMeDialog::InspireMeDialog(const QString& text, const QString& category, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("inspireMeDialog"));
    setWindowTitle(QStringLiteral("Inspire Me"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);

    auto* heading = new QLabel(QStringLiteral("Inspire Me"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() + 4);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    column->addWidget(heading);

    auto* prompt = new QLabel(text, this);
    prompt->setObjectName(QStringLiteral("promptText"));
    prompt->setWordWrap(true);
    // The wrapped prompt needs at least 360 pixels, which also sets the dialog's narrowest width.
    prompt->setMinimumWidth(360);
    QFont promptFont = prompt->font();
    promptFont.setPointSizeF(promptFont.pointSizeF() + 2);
    prompt->setFont(promptFont);
    column->addWidget(prompt);

    // The category's pixel size is taken from the dialog's own font, so it matches the body text
    // rather than the enlarged prompt.
    auto* categoryLabel = new ThemedLabel(category, QFontInfo(font()).pixelSize(), ColorRole::accent, QFont::Normal, this);
    categoryLabel->setObjectName(QStringLiteral("promptCategory"));
    column->addWidget(categoryLabel);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    QPushButton* another = buttons->addText(QStringLiteral("Another"), ColorRole::accent, QStringLiteral("anotherButton"));
    QPushButton* use = buttons->addFilled(QStringLiteral("Use Prompt"), QStringLiteral("usePromptButton"));
    connect(another, &QPushButton::clicked, this, [this] {
        // Set before accept() so the value is in place by the time the caller's exec returns.
        choice_ = Choice::Another;
        accept();
    });
    connect(use, &QPushButton::clicked, this, [this] {
        choice_ = Choice::UsePrompt;
        accept();
    });
    column->addLayout(buttons);
}

} // namespace penwick::editor
