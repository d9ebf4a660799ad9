#pragma once
// QtFileChooser: the file chooser as Qt's file dialogs, opened over the main window.

#include "core/platform/file_chooser.h"

#include <QPointer>
#include <QWidget>

namespace penwick {

// Contract: each call opens a modal dialog over the window given at construction (or a
// free-standing one when that window is gone) and waits for the user.
class QtFileChooser final : public FileChooser {
public:
    explicit QtFileChooser(QWidget* window) : window_(window) {}

    std::optional<QString> chooseImage(const QString& title) override;
    std::optional<QString> chooseFile(const QString& title) override;
    std::optional<QString> chooseDirectory(const QString& title) override;

private:
    QPointer<QWidget> window_;
};

} // namespace penwick
