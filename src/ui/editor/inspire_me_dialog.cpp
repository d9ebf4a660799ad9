#include "ui/editor/inspire_me_dialog.h"

#include "ui/theme/current_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    prompt->setMinimumWidth(360);
    QFont promptFont = prompt->font();
    promptFont.setPointSizeF(promptFont.pointSizeF() + 2);
    prompt->setFont(promptFont);
    column->addWidget(prompt);

    auto* categoryLabel = new QLabel(category, this);
    categoryLabel->setObjectName(QStringLiteral("promptCategory"));
    categoryLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(CurrentTheme::color(ColorRole::accent).name(QColor::HexArgb)));
    column->addWidget(categoryLabel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* another = new QPushButton(QStringLiteral("Another"), this);
    auto* use = new QPushButton(QStringLiteral("Use Prompt"), this);
    use->setDefault(true);
    buttons->addWidget(another);
    buttons->addWidget(use);
    connect(another, &QPushButton::clicked, this, [this] {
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
