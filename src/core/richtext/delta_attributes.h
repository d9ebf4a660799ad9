#pragma once
// The attribute names of a Delta document, which of them format characters and which format
// whole lines, and the one order in which they are written, so that stored content is stable.

#include "core/storage/value.h"

#include <QString>
#include <QStringList>

namespace penwick::richtext {

// Inline attributes (on text and embeds).
inline constexpr char kBold[] = "bold";                // true
inline constexpr char kItalic[] = "italic";            // true
inline constexpr char kUnderline[] = "underline";      // true
inline constexpr char kStrike[] = "strike";            // true
inline constexpr char kCode[] = "code";                // true
inline constexpr char kColor[] = "color";              // colour text as written, e.g. "#e60000"
inline constexpr char kBackground[] = "background";    // colour text as written
inline constexpr char kSize[] = "size";                // "small", "large", "huge" or a point size text
inline constexpr char kLink[] = "link";                // the address, as written

// Line attributes (on the "\n" that ends a line).
inline constexpr char kHeader[] = "header";            // integer 1..6
inline constexpr char kList[] = "list";                // "ordered", "bullet", "checked", "unchecked"
inline constexpr char kCodeBlock[] = "code-block";     // true, or a language name text
inline constexpr char kBlockquote[] = "blockquote";    // true
inline constexpr char kAlign[] = "align";              // "center", "right", "justify"
inline constexpr char kIndent[] = "indent";            // integer >= 1

inline constexpr char kListOrdered[] = "ordered";
inline constexpr char kListBullet[] = "bullet";
inline constexpr char kListChecked[] = "checked";
inline constexpr char kListUnchecked[] = "unchecked";

inline constexpr int kMaxHeader = 6;
inline constexpr int kMaxIndent = 8;

// Every attribute this editor knows, in the order attributes are written: the inline ones as
// listed above, then the line ones. Attributes it does not know follow, in the order read.
const QStringList& attributeOrder();

bool isInlineAttribute(const QString& key);
bool isLineAttribute(const QString& key);

// Whether this editor can apply the value of a known attribute: the types and ranges noted at
// the names above. A value it cannot apply (say "header": 9) is not dropped: it is carried
// through to the output untouched, like an attribute it does not know.
bool isApplicableValue(const QString& key, const Value& value);

// The canonical form of an attribute map: null values removed, and the values that only mean
// "not set" removed too (false for the true-only and code-block attributes, "align": "left",
// "indent": 0, "header": 0); keys in attributeOrder(), unknown keys after them as given.
ValueMap canonicalAttributes(const ValueMap& attributes);

} // namespace penwick::richtext
