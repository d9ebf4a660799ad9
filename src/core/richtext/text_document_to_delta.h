#pragma once
// Saving: the Delta document a QTextDocument holds, in canonical form, with the attributes
// the editor keeps on its formats (see text_formats.h).

#include "core/richtext/delta_document.h"

class QTextDocument;

namespace penwick::richtext {

DeltaDocument deltaFromTextDocument(const QTextDocument& document);

} // namespace penwick::richtext
