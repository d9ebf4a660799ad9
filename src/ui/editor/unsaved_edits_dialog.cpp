/*
 * Builds the modal dialog that asks what to do with edits that could not be saved: a heading taken
 * from the window title, the wrapped message, and three buttons. addChoice ties each button to a
 * Choice, records it in choice_ and accepts the dialog. After exec, the caller reads choice() to
 * decide what to do. If the dialog closes without a button press, choice_ keeps its Retry default.
 */
#include "ui/editor/unsaved_edits_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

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
    // The two-argument arg fills %1 and %2 in one pass, so a title containing "%2" is not
    // substituted again.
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

    auto* buttons = new DialogButtonRow(*this);
    addChoice(buttons->addText(QStringLiteral("Discard"), ColorRole::error, QStringLiteral("discardButton")),
              Choice::Discard);
    // The stretch sits after Discard. This keeps Discard at the left, apart from Copy Text and
    // Retry on the right.
    buttons->addStretch(1);
    addChoice(buttons->addText(QStringLiteral("Copy Text"), ColorRole::accent, QStringLiteral("copyTextButton")),
              Choice::CopyText);
    addChoice(buttons->addFilled(QStringLiteral("Retry"), QStringLiteral("retryButton")), Choice::Retry);
    column->addLayout(buttons);
    // adjustSize runs after every widget is added, so the dialog takes the height of its full
    // content.
    adjustSize();
}

void UnsavedEditsDialog::addChoice(QPushButton* button, Choice choice)
{
    // choice is captured by value and stored before accept, so choice() already holds it when exec
    // returns.
    connect(button, &QPushButton::clicked, this, [this, choice] {
        choice_ = choice;
        accept();
    });
}

} // namespace penwick::editor
