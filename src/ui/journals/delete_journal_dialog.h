#pragma once
// DeleteJournalDialog: asks before a journal and all its entries are deleted for good.

#include "ui/kit/themed_dialog.h"

#include <functional>

class QLabel;
class QPushButton;

namespace penwick {

// Contract: titled "Delete Journal?", with the text 'This will permanently delete "<title>"
// and all its entries. This cannot be undone.'; "Cancel" (muted) closes it, "Delete" (error)
// closes it and runs onDelete.
class DeleteJournalDialog final : public ThemedDialog {
    Q_OBJECT
public:
    DeleteJournalDialog(const QString& journalTitle, std::function<void()> onDelete, QWidget* parent = nullptr);

    static QString messageFor(const QString& journalTitle);

    QLabel* heading() const { return heading_; }
    QLabel* message() const { return message_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    std::function<void()> onDelete_;
    QLabel* heading_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace penwick
