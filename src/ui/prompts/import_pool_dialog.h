#pragma once
// ImportPoolDialog: takes the text of a pool exchange document, pasted into its field or read
// from a file the user opens, for the prompts tab to import.

#include "ui/kit/themed_dialog.h"

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace penwick {

// Contract: a dialog at most 500 wide and 450 high titled "Import Pool" with the caption "Paste
// exported JSON below:", a monospaced field hinting {"pool": {...}, "prompts": [...]}, and
// "Open File", "Cancel" and "Import". "Open File" asks openFile for a document's text and, when
// there is one, closes the dialog and calls onImport with it (openFile answers none when the
// user cancels or the file cannot be used, and reports why itself). "Import" closes the dialog and calls onImport with the field's text,
// untrimmed, when its trimmed form is not empty. Cancel and Escape close it with no result.
class ImportPoolDialog final : public ThemedDialog {
    Q_OBJECT
public:
    using OpenFile = std::function<std::optional<QString>()>;
    using ImportAction = std::function<void(const QString& text)>;

    ImportPoolDialog(OpenFile openFile, ImportAction onImport, QWidget* parent = nullptr);

    QPlainTextEdit* textField() const { return text_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* openFileButton() const { return openFileButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openFile();
    void tryImport();

    OpenFile openFile_;
    ImportAction onImport_;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* openFileButton_ = nullptr;
};

} // namespace penwick
