#pragma once
// CreatePoolDialog: creates a prompt pool or edits one: its name, description, delivery mode,
// priority and whether it is enabled.

#include "models/prompt_pool.h"
#include "ui/kit/themed_dialog.h"

#include <QList>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace penwick {

class ModeSegment;

// What the dialog hands back on "Create" or "Save".
struct PoolDialogResult {
    QString name;                        // trimmed, never empty
    std::optional<QString> description;  // trimmed; none when empty
    DeliveryMode mode;
    bool enabled;
    qint64 priority;  // 0 when the field does not hold a whole number
};

// Contract: without a pool it is in create mode ("New Prompt Pool", "Create", mode random,
// priority "0", enabled); with one, in edit mode ("Edit Pool", "Save") starting from that pool.
// The name field has the focus when it opens. The main button trims the name and, when it is
// empty, does nothing and leaves the dialog open; otherwise it closes the dialog and calls
// onSave with the result. Cancel and Escape close it without saving.
class CreatePoolDialog final : public ThemedDialog {
    Q_OBJECT
public:
    using SaveAction = std::function<void(const PoolDialogResult&)>;

    CreatePoolDialog(const std::optional<PromptPool>& pool, SaveAction onSave, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    QLineEdit* priorityField() const { return priority_; }
    QCheckBox* enabledSwitch() const { return enabled_; }
    ModeSegment* segment(DeliveryMode mode) const;
    DeliveryMode chosenMode() const { return mode_; }
    QPushButton* saveButton() const { return save_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(DeliveryMode mode);
    void trySave();

    SaveAction onSave_;
    DeliveryMode mode_ = DeliveryMode::random;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QList<ModeSegment*> segments_;
    QLineEdit* priority_ = nullptr;
    QCheckBox* enabled_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace penwick
