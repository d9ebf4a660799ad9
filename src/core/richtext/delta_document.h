#pragma once
// DeltaDocument: rich text as a list of insert operations, the form entries store their
// content in, held in one canonical form so that writing what was read gives the same text.
//
// The canonical form (what fromOps produces and toJson writes):
//  - A JSON array of operations. Each is an object whose first key is "insert" and whose second
//    key, present only when not empty, is "attributes". Other keys of an operation are dropped.
//  - "insert" is a non-empty text, or an embed: an object of at least one key, kept as written
//    (an image is {"image": path}). An embed counts as one character.
//  - Lines end with "\n". The attributes of the "\n" that ends a line format the whole line
//    (header, list, code-block, blockquote, align, indent); the attributes of other text and of
//    embeds format those characters (bold, italic, underline, strike, code, color, background,
//    size, link). Attributes of either kind found in the other place are kept where they are.
//  - Text holds no "\r", U+2029, U+FDD0 or U+FDD1: "\r\n", a lone "\r" and U+2029 read as "\n",
//    the two non-characters are dropped.
//  - The document ends with "\n": one is appended to a document that does not.
//  - Attribute maps are canonicalAttributes() (see delta_attributes.h): no null, no false, no
//    "align": "left", no "indent": 0, keys in the fixed order, unknown keys last as read.
//  - Neighbouring text operations with equal attributes are one operation; embeds never merge.

#include "core/error.h"
#include "core/storage/value.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

namespace penwick::richtext {

// An operation list that is not a document: an element that is no object, an operation
// without "insert", or an "insert" that is neither text nor an object with keys.
class DeltaError : public Error {
public:
    using Error::Error;
};

struct DeltaOp {
    Value insert;        // Text, or Map for an embed
    ValueMap attributes; // canonical, possibly empty

    bool isEmbed() const { return insert.isMap(); }
    friend bool operator==(const DeltaOp&, const DeltaOp&) = default;
};

class DeltaDocument {
public:
    // The empty document: one "\n".
    DeltaDocument();

    // Reads an operation list into the canonical form. Throws DeltaError.
    static DeltaDocument fromOps(const ValueList& ops);

    const std::vector<DeltaOp>& ops() const { return ops_; }

    // The operation list as stored values, and as compact JSON text: UTF-8, and the same text
    // as a QString.
    Value toValue() const;
    QByteArray toJson() const;
    QString toJsonText() const;

    // Every line followed by "\n", an embed as U+FFFC.
    QString plainText() const;

    friend bool operator==(const DeltaDocument&, const DeltaDocument&) = default;

private:
    friend class DeltaBuilder;
    std::vector<DeltaOp> ops_;
};

// Appends operations in document order, merging as the canonical form requires. The
// attributes given must already be canonical. Text gathers in one buffer that is reused from
// operation to operation, so each operation's text is allocated once, at its final size.
class DeltaBuilder {
public:
    void insertText(QStringView text, const ValueMap& attributes);
    void insertEmbed(const ValueMap& embed, const ValueMap& attributes);
    // The document so far, ended with "\n" when it does not end so.
    DeltaDocument finish();

private:
    void flushText();

    std::vector<DeltaOp> ops_;
    QString pendingText_;  // the last text operation, still growing; keeps its capacity
    ValueMap pendingAttributes_;
};

} // namespace penwick::richtext
