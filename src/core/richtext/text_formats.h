#pragma once
// How Delta attributes live in a QTextDocument. The Delta attributes of characters are kept on
// each character format as one property (their canonical JSON), and the look (weight, size,
// colour, monospace) is derived from them and from the line they sit on. Line attributes use
// the block's own state where Qt has one (heading level, alignment, indentation, list
// membership and check marker) and properties for the rest.

#include "core/storage/value.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextListFormat>

namespace penwick::richtext {

// The object type of an embed character (U+FFFC); see EmbedRenderer.
inline constexpr int kEmbedObjectType = QTextFormat::UserObject + 0x51;

enum TextProperty : int {
    InlineAttributesProperty = QTextFormat::UserProperty + 0x5100,  // QString: canonical JSON map
    EmbedProperty,            // QString: the embed object as JSON
    CodeBlockProperty,        // bool true or QString language
    BlockquoteProperty,       // bool
    LineExtrasProperty,       // QString: JSON map of the line attributes not held elsewhere
    ListKindProperty,         // QString on a list format: "ordered", "bullet" or "check"
};

// The point sizes of headings 1..3 (4..6 as 3) and of the "size" names; paragraph text takes
// the document's default font.
inline constexpr double kHeadingPointSizes[] = {28, 22, 18};
double pointSizeForSize(const QString& size);  // 0 when the text names no size

// --- characters ---------------------------------------------------------------------------

// What of a line changes how its characters look.
struct LineLook {
    int headingLevel = 0;
    bool code = false;
    friend bool operator==(const LineLook&, const LineLook&) = default;
};
LineLook lineLookOf(const QTextBlock& block);
LineLook lineLookOf(const ValueMap& lineAttributes);

// A character format holding the given inline attributes (canonical), drawn for a line of the
// given look. embed: the embed object for U+FFFC characters, or null for text.
QTextCharFormat charFormatFor(const ValueMap& attributes, const ValueMap* embed, const LineLook& look);

// The inline attributes a character format holds (empty for text formatted by other means).
ValueMap inlineAttributesOf(const QTextCharFormat& format);
// The same format drawn for another line look, with other attributes.
QTextCharFormat withAttributes(const QTextCharFormat& format, const ValueMap& attributes, const LineLook& look);

bool isEmbedFormat(const QTextFormat& format);
ValueMap embedOf(const QTextFormat& format);

// --- lines --------------------------------------------------------------------------------

enum class ListKind { None, Ordered, Bullet, Check };

struct ListLine {
    ListKind kind = ListKind::None;
    int indent = 0;
    bool checked = false;
    friend bool operator==(const ListLine&, const ListLine&) = default;
};

// The list part of canonical line attributes, and back.
ListLine listLineOf(const ValueMap& lineAttributes);
// The line attributes of a block, canonical (list, indent and the rest).
ValueMap lineAttributesOf(const QTextBlock& block);
ListLine listLineOf(const QTextBlock& block);

// A block format for the given line attributes, without list membership (a list line takes its
// indentation from its list, so its block indent is 0). base: the block's current format.
QTextBlockFormat blockFormatFor(const ValueMap& lineAttributes, QTextBlockFormat base = {});

// The list format for a new list of the given kind and indent.
QTextListFormat listFormatFor(ListKind kind, int indent);
ListKind listKindOf(const QTextListFormat& format);

} // namespace penwick::richtext
