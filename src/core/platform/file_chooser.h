#pragma once
// FileChooser: the desktop's dialog for choosing one image, one file or one directory, so
// that views never open a dialog of the window system themselves.

#include <QString>

#include <optional>

namespace penwick {

// Contract: each call waits for the user's choice and answers with the chosen path, or none
// when the user cancels.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    virtual std::optional<QString> chooseImage(const QString& title) = 0;
    virtual std::optional<QString> chooseFile(const QString& title) = 0;
    virtual std::optional<QString> chooseDirectory(const QString& title) = 0;
};

} // namespace penwick
