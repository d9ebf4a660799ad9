/*
 * Builds a fixed-width confirmation dialog whose message names the journal. Delete closes the
 * dialog first and only then runs the stored callback. Cancel closes it without running anything.
 */
#include "ui/journals/delete_journal_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kWidth = 400;
constexpr int kPadding = 24;
constexpr int kHeadingSize = 18;
constexpr int kMessageSize = 14;

} // namespace

QString DeleteJournalDialog::messageFor(const QString& journalTitle)
{
    // The title is inserted as given, between quotes, so an empty title gives empty quotes.
    return QStringLiteral("This will permanently delete \"%1\" and all its entries. This cannot be undone.")
        .arg(journalTitle);
}

DeleteJournalDialog::DeleteJournalDialog(const QString& journalTitle, std::function<void()> onDelete, QWidget* parent)
    : ThemedDialog(parent), onDelete_(std::move(onDelete))
{
    setObjectName(QStringLiteral("deleteJournalDialog"));
    setWindowTitle(QStringLiteral("Delete Journal?"));
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);
    heading_ = new ThemedLabel(windowTitle(), kHeadingSize, ColorRole::text, QFont::Bold);
    column->addWidget(heading_);
    message_ = new ThemedLabel(messageFor(journalTitle), kMessageSize, ColorRole::text);
    // Word wrap plus the fixed 400 px width make a long journal title push the message onto more
    // lines instead of widening the dialog.
    message_->setWordWrap(true);
    column->addWidget(message_);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    cancel_ = buttons->addCancel();
    delete_ = buttons->addText(QStringLiteral("Delete"), ColorRole::error, QStringLiteral("deleteButton"));
    connect(delete_, &QPushButton::clicked, this, [this] {
        // Accepted before onDelete runs, the same order the journal form uses for its save, so the
        // dialog has already closed whatever the callback changes. An empty callback only closes
        // it.
        accept();
        if (onDelete_)
            onDelete_();
    });
    column->addLayout(buttons);
    adjustSize();
}

} // namespace penwick
