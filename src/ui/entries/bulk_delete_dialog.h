#pragma once
// The question asked before the picked entries are deleted together.

#include "ui/entries/entry_list_panel.h"
#include "ui/kit/themed_dialog.h"

#include <functional>

namespace penwick {

// Contract: a themed dialog (frameless, round-cornered, on the surface colour) titled "Delete n
// Entries?" (text colour) asking "Delete n selected entry? This cannot be undone." ("entries"
// for any n but 1), with a "Cancel" button (muted) that only closes it and a "Delete" button
// (error colour) that closes it and then runs onDelete. Colours follow CurrentTheme.
class EntryListPanel::BulkDeleteDialog final : public ThemedDialog {
public:
    BulkDeleteDialog(qsizetype count, std::function<void()> onDelete, QWidget* parent = nullptr);

private:
    std::function<void()> onDelete_;
};

} // namespace penwick
