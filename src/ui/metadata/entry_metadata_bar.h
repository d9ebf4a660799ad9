#pragma once
// EntryMetadataBar: the strip over the editor that shows and changes the open entry's tags,
// mood, pin and bookmark, inserts images, lists attachments and runs the AI actions.

#include "models/entry.h"

#include <QWidget>

namespace penwick {

class AppScope;
class RichTextController;

// Contract: the editor tab gives the entry as the entry list state holds it (again after every
// change of that state) and the controller of the open document, or nullptr while none is
// open; the bar keeps no copy of the entry's fields beyond the last one given. Every change
// goes through the entry and tag state holders of scope.
class EntryMetadataBar final : public QWidget {
    Q_OBJECT
public:
    explicit EntryMetadataBar(AppScope& scope, QWidget* parent = nullptr);
    ~EntryMetadataBar() override;

    void setEntry(const JournalEntry& entry);
    void setController(RichTextController* controller);

private:
    AppScope& scope_;
    std::optional<JournalEntry> entry_;
    RichTextController* controller_ = nullptr;
};

} // namespace penwick
