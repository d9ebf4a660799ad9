#include "ui/editor/unsaved_edits_dialog.h"

#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace penwick::editor {
namespace {

constexpr int kWidth = 440;
constexpr int kPadding = 24;
constexpr int kHeadingSize = 18;
constexpr int kMessageSize = 14;

} // namespace

QString UnsavedEditsDialog::messageFor(const QString& entryTitle, const QString& reason)
{
    return QStringLiteral("Penwick could not save \"%1\". %2\n\nTry again (after freeing space, for example), copy "
                          "the text to the clipboard, or discard the changes.")
        .arg(entryTitle, reason);
}

UnsavedEditsDialog::UnsavedEditsDialog(const QString& entryTitle, const QString& reason, QWidget* parent)
    : ThemedDialog(parent)
{
    setObjectName(QStringLiteral("unsavedEditsDialog"));
    setWindowTitle(QStringLiteral("Entry Not Saved"));
    setModal(true);
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);
    auto* heading = new ThemedLabel(windowTitle(), kHeadingSize, ColorRole::text, QFont::Bold);
    column->addWidget(heading);
    auto* message = new ThemedLabel(messageFor(entryTitle, reason), kMessageSize, ColorRole::text);
    message->setObjectName(QStringLiteral("unsavedEditsMessage"));
    message->setWordWrap(true);
    // A window does not lay out by height for width: the wrapped text gets its height up front.
    message->setMinimumHeight(message->heightForWidth(kWidth - 2 * kPadding));
    column->addWidget(message);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(addChoice(makeTextButton(QStringLiteral("Discard"), ColorRole::error), "discardButton",
                                 Choice::Discard));
    buttons->addStretch(1);
    buttons->addWidget(addChoice(makeTextButton(QStringLiteral("Copy Text"), ColorRole::accent), "copyTextButton",
                                 Choice::CopyText));
    QPushButton* retry = addChoice(makeFilledButton(QStringLiteral("Retry")), "retryButton", Choice::Retry);
    retry->setDefault(true);
    buttons->addWidget(retry);
    column->addLayout(buttons);
    adjustSize();
}

QPushButton* UnsavedEditsDialog::addChoice(QPushButton* button, const char* name, Choice choice)
{
    button->setObjectName(QLatin1String(name));
    connect(button, &QPushButton::clicked, this, [this, choice] {
        choice_ = choice;
        accept();
    });
    return button;
}

} // namespace penwick::editor
