#include "ui/metadata/entry_metadata_bar.h"

#include "core/richtext/rich_text_controller.h"

namespace penwick {

EntryMetadataBar::EntryMetadataBar(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {}

EntryMetadataBar::~EntryMetadataBar() = default;

void EntryMetadataBar::setEntry(const JournalEntry& entry) { entry_ = entry; }

void EntryMetadataBar::setController(RichTextController* controller) { controller_ = controller; }

} // namespace penwick
