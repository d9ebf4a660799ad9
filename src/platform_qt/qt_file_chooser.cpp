/*
 * Opens Qt's modal file dialogs over the stored window and turns a cancelled dialog, which Qt
 * reports as an empty path, into none.
 */
#include "platform_qt/qt_file_chooser.h"

#include <QFileDialog>

namespace penwick {

namespace {

std::optional<QString> chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> QtFileChooser::chooseImage(const QString& title)
{
    // The filter lists common image extensions first and keeps an all-files choice as the
    // alternative.
    return chosen(QFileDialog::getOpenFileName(
        window_, title, QString(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg);;All files (*)")));
}

std::optional<QString> QtFileChooser::chooseFile(const QString& title)
{
    return chosen(QFileDialog::getOpenFileName(window_, title));
}

std::optional<QString> QtFileChooser::chooseDirectory(const QString& title)
{
    return chosen(QFileDialog::getExistingDirectory(window_, title));
}

} // namespace penwick
