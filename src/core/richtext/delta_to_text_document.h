#pragma once
// Opening a Delta document: fills a QTextDocument with its lines, formats, lists and embeds,
// in the form a QTextEdit shows (headings by level, lists as QTextList, checklist items with a
// check marker, embeds drawn by EmbedRenderer).

#include "core/richtext/delta_document.h"

class QTextDocument;

namespace penwick::richtext {

// Replaces the whole content of document with delta. The load is not an undoable step: the
// undo history is empty afterwards. Installs the embed renderer on the document.
void loadDelta(QTextDocument& document, const DeltaDocument& delta);

} // namespace penwick::richtext
