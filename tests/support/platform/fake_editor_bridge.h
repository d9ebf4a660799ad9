#pragma once
// FakeEditorBridge: a clipboard and image reader for tests, holding the clipboard's text in a
// field and knowing the sizes of the images it was told about.

#include "core/platform/editor_bridge.h"

#include <QHash>

namespace penwick {

// Contract: the clipboard keeps the last text set; imageSize knows only addImage's paths.
class FakeEditorBridge final : public EditorBridge {
public:
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() const override { return clipboard_; }

    std::optional<QSize> imageSize(const QString& path) const override
    {
        const auto found = images_.constFind(path);
        if (found == images_.cend())
            return std::nullopt;
        return *found;
    }

    void addImage(const QString& path, QSize size) { images_.insert(path, size); }

private:
    QString clipboard_;
    QHash<QString, QSize> images_;
};

} // namespace penwick
