/*
 * Implements the editor bridge on Qt: clipboard text goes through the application's QClipboard,
 * and image dimensions come from QImageReader.
 */
#include "platform_qt/qt_editor_bridge.h"

#include "core/error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>

namespace penwick {

QtEditorBridge::QtEditorBridge()
{
    // QGuiApplication::clipboard() needs a QGuiApplication, so a plain QCoreApplication or no
    // application at all fails here, at construction.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("The clipboard needs a graphical application."));
}

void QtEditorBridge::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtEditorBridge::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

std::optional<QSize> QtEditorBridge::imageSize(const QString& path) const
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return std::nullopt;
    return size;
}

} // namespace penwick
