#pragma once
// CreateJournalDialog: creates a journal, or edits one: its title, description and colour.

#include "models/journal.h"
#include "ui/kit/themed_dialog.h"

#include <QStringList>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace penwick {

class ColorSwatch;

// Contract: without a journal it is in create mode ("New Journal", "Create"); with one, in
// edit mode ("Edit Journal", "Save"), starting from that journal's title, description and
// colour. The title field has the focus when the dialog opens. The save button trims the
// title and, when it is empty, does nothing and leaves the dialog open; otherwise it calls
// onSave with the title, the trimmed description or none when that is empty, the chosen
// colour or none, and no icon, then closes the dialog. A chosen colour can be changed but
// not un-chosen. Cancel and Escape close it without saving.
class CreateJournalDialog final : public ThemedDialog {
    Q_OBJECT
public:
    using SaveAction = std::function<void(const QString& title, const std::optional<QString>& description,
                                          const std::optional<QString>& color, const std::optional<QString>& icon)>;

    // The colours offered, in order: six upper-case hexadecimal digits each.
    static const QStringList& palette();

    CreateJournalDialog(const std::optional<Journal>& journal, SaveAction onSave, QWidget* parent = nullptr);

    bool isEditMode() const { return editMode_; }
    const std::optional<QString>& chosenColor() const { return color_; }

    QLineEdit* titleField() const { return title_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The swatch of a palette colour; null for a colour not offered.
    ColorSwatch* swatch(const QString& color) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(const QString& color);
    void trySave();

    bool editMode_;
    SaveAction onSave_;
    std::optional<QString> color_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<ColorSwatch*> swatches_;
};

} // namespace penwick
