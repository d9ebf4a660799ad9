#pragma once
// EditorBridge: what the editor and the prompts tab need from the desktop beyond the window:
// the clipboard's plain text and the size of an image file on disk.

#include <QSize>
#include <QString>

#include <optional>

namespace penwick {

// Contract: the clipboard holds plain text; reading it when it holds none gives an empty text.
class EditorBridge {
public:
    virtual ~EditorBridge() = default;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;

    // The pixel size of the image in the file at path; none when it is missing or not an image.
    virtual std::optional<QSize> imageSize(const QString& path) const = 0;
};

} // namespace penwick
