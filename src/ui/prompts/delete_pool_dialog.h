#pragma once
// DeletePoolDialog: asks before a prompt pool and all its prompts are deleted for good.

#include "ui/kit/themed_dialog.h"

#include <functional>

class QPushButton;

namespace penwick {

// Contract: "Delete Pool?", "This will permanently delete the pool and all its prompts.",
// "Cancel" and "Delete" (error colour). "Delete" closes the dialog and calls onDelete; Cancel
// and Escape close it and nothing happens.
class DeletePoolDialog final : public ThemedDialog {
    Q_OBJECT
public:
    DeletePoolDialog(std::function<void()> onDelete, QWidget* parent = nullptr);

    QPushButton* deleteButton() const { return delete_; }

private:
    QPushButton* delete_ = nullptr;
};

} // namespace penwick
