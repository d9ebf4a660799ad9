#pragma once
// How an entry's stored content text becomes a Delta document and back: the editor writes the
// bare operation array; reading also accepts older and foreign forms so no entry fails to open.

#include "core/richtext/delta_document.h"

#include <QString>

namespace penwick::richtext {

// Reads stored content, trying in this order:
//  1. empty text: the empty document;
//  2. a JSON array: the operation list;
//  3. a JSON object whose "ops" holds an array: that operation list;
//  4. anything else (plain text, other JSON, text that is not JSON): one line-broken text
//     insert of the whole content followed by "\n".
// An array of rule 2 or 3 that is not a document (see DeltaError) is read by rule 4 too, so
// its text stays visible and is not replaced by an empty document at the next save.
DeltaDocument parseContent(const QString& content);

// The content text the editor stores: the canonical operation array as compact JSON.
QString serializeContent(const DeltaDocument& document);

} // namespace penwick::richtext
