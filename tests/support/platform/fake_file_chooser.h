#pragma once
// FakeFileChooser: a file chooser for tests that answers with the paths it was given, as if
// the user had picked them, and remembers what it was asked.

#include "core/platform/file_chooser.h"

#include <QStringList>

#include <deque>

namespace penwick {

// Contract: each call takes the next queued answer (none = cancelled); with nothing queued
// the user cancels. asked() lists "image", "file" or "directory" per call, in order.
class FakeFileChooser final : public FileChooser {
public:
    void queueAnswer(std::optional<QString> path) { answers_.push_back(std::move(path)); }
    const QStringList& asked() const { return asked_; }

    std::optional<QString> chooseImage(const QString&) override { return answer(QStringLiteral("image")); }
    std::optional<QString> chooseFile(const QString&) override { return answer(QStringLiteral("file")); }
    std::optional<QString> chooseDirectory(const QString&) override { return answer(QStringLiteral("directory")); }

private:
    std::optional<QString> answer(const QString& kind)
    {
        asked_.append(kind);
        if (answers_.empty())
            return std::nullopt;
        auto path = std::move(answers_.front());
        answers_.pop_front();
        return path;
    }

    std::deque<std::optional<QString>> answers_;
    QStringList asked_;
};

} // namespace penwick
