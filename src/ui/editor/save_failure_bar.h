#pragma once
// SaveFailureBar: the message bar over the editor that says the open entry could not be saved,
// why, and that its text stays in the editor while Penwick keeps trying. Private to the editor.

#include "ui/theme/message_bar.h"

namespace penwick::editor {

// Contract: a MessageBar named "saveFailureBar" (text "saveFailureText", button
// "dismissSaveFailure"). The editor decides when it shows.
class SaveFailureBar final : public MessageBar {
    Q_OBJECT
public:
    explicit SaveFailureBar(QWidget* parent = nullptr);

    // The message for an entry titled entryTitle whose save failed for reason.
    static QString messageFor(const QString& entryTitle, const QString& reason);
};

} // namespace penwick::editor
