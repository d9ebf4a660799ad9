#pragma once
// QtEditorBridge: the editor's bridge to the desktop through Qt: the system clipboard and
// Qt's image readers.

#include "core/platform/editor_bridge.h"

namespace penwick {

// Contract: works on the application's clipboard; needs a running QGuiApplication.
class QtEditorBridge final : public EditorBridge {
public:
    // Throws penwick::Error when there is no application object to reach the clipboard through.
    QtEditorBridge();

    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    std::optional<QSize> imageSize(const QString& path) const override;
};

} // namespace penwick
