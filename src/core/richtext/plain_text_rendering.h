#pragma once
// The plain text kept next to an entry's rich content (for search, counts and the AI): the
// text of every line followed by "\n", in document order, an embed as U+FFFC. Not trimmed.

#include <QString>

class QTextDocument;

namespace penwick::richtext {

QString plainTextOf(const QTextDocument& document);

} // namespace penwick::richtext
