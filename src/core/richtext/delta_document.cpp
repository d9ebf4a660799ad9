/*
 * Turns a stored list of Delta operations into a DeltaDocument and back. fromOps checks each
 * operation, puts its attributes in canonical form, normalises line breaks in its text and feeds a
 * DeltaBuilder, which merges neighbouring text with equal attributes and ensures a final newline.
 * toValue rebuilds the generic value tree, while toJson and toJsonText write the same compact JSON
 * directly through OpsJsonWriter, as UTF-8 bytes or UTF-16 text. plainText flattens the document.
 */
#include "core/richtext/delta_document.h"

#include "core/richtext/delta_attributes.h"
#include "core/storage/json_codec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>

namespace penwick::richtext {

namespace {

const QString kInsertKey = QStringLiteral("insert");
const QString kAttributesKey = QStringLiteral("attributes");

// Line breaks of other kinds become "\n"; characters QTextDocument reserves for frames go.
QString normalizedText(const QString& text)
{
    // A first scan returns the text without a copy in the common case where nothing needs
    // changing.
    bool clean = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // "\r\n" and a lone "\r" both become one "\n": "a\r\nb\rc" gives "a\nb\nc".
        if (u == u'\r') {
            out.append(QLatin1Char('\n'));
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (u == 0x2029) {
            out.append(QLatin1Char('\n'));
        } else if (u != 0xFDD0 && u != 0xFDD1) {
            out.append(text[i]);
        }
    }
    return out;
}

// Writes the operation list as compact JSON straight from the operations, the same text
// json::serialize(toValue()) writes, without building a value per operation first: a document
// holds an operation per formatted run, and the intermediate maps cost more than the text.
// Text is QByteArray for UTF-8 or QString for the same JSON decoded, which the entry record
// stores, so that saving skips the UTF-8 copy of a long document.
template <typename Text>
class OpsJsonWriter {
    static constexpr bool kUtf16 = std::is_same_v<Text, QString>;

public:
    explicit OpsJsonWriter(const std::vector<DeltaOp>& ops)
    {
        // The reserve is only a guess: per operation 16 characters of framing, the text plus an
        // eighth for escapes or 32 for an embed, and 48 for attributes; append still grows past
        // it.
        qsizetype estimate = 2;
        for (const DeltaOp& op : ops)
            estimate += 16 + (op.isEmbed() ? 32 : op.insert.toText().size() + op.insert.toText().size() / 8)
                        + (op.attributes.isEmpty() ? 0 : 48);
        out_.reserve(estimate);
        ascii('[');
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (i > 0)
                ascii(',');
            ascii("{\"insert\":");
            writeValue(ops[i].insert);
            if (!ops[i].attributes.isEmpty()) {
                ascii(",\"attributes\":");
                writeMap(ops[i].attributes);
            }
            ascii('}');
        }
        ascii(']');
    }

    Text take() { return std::move(out_); }

private:
    // A length of -1 means a NUL-terminated literal; the integer path passes an explicit length
    // because to_chars does not terminate its output.
    void ascii(const char* text, qsizetype length = -1)
    {
        if (length < 0)
            length = qsizetype(std::strlen(text));
        if constexpr (kUtf16)
            out_.append(QLatin1StringView(text, length));
        else
            out_.append(text, length);
    }

    void ascii(char c)
    {
        if constexpr (kUtf16)
            out_.append(QLatin1Char(c));
        else
            out_.append(c);
    }

    // What the codec writes for a value with no shortcut here (rare in a document: numbers with
    // fractions, lists, null, a map with keys that are not text, for which it throws).
    void serialized(const Value& value)
    {
        if constexpr (kUtf16)
            out_.append(QString::fromUtf8(json::serialize(value)));
        else
            out_.append(json::serialize(value));
    }

    void writeValue(const Value& value)
    {
        switch (value.type()) {
        case Value::Type::Bool:
            ascii(value.toBool() ? "true" : "false");
            return;
        case Value::Type::Integer: {
            char buffer[24];
            // 24 bytes hold any 64-bit integer with its sign, which needs at most 20 characters.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toInteger());
            ascii(buffer, result.ptr - buffer);
            return;
        }
        case Value::Type::Text:
            writeString(value.toText());
            return;
        case Value::Type::Map:
            writeMap(value.toMap());
            return;
        default:
            serialized(value);
            return;
        }
    }

    void writeMap(const ValueMap& map)
    {
        // A map with a key that is not text goes to the codec, which throws, so both writers fail
        // the same way.
        if (!map.hasOnlyTextKeys()) {
            serialized(Value(map));
            return;
        }
        ascii('{');
        for (qsizetype i = 0; i < map.size(); ++i) {
            if (i > 0)
                ascii(',');
            writeString(map.at(i).first.toText());
            ascii(':');
            writeValue(map.at(i).second);
        }
        ascii('}');
    }

    // As the codec writes a string: '"', '\\' and control characters escaped, a lone surrogate
    // as \uXXXX, everything else as it is (in UTF-8 for bytes). Runs that need no escaping go
    // in whole.
    void writeString(const QString& text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        ascii('"');
        // Works on UTF-16 code units directly, so runs and surrogate pairs can be found by index.
        const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype run = i;
            while (i < n && plain(units[i]))
                ++i;
            // A run of plain units is copied whole and the loop starts again; only a unit that is
            // not plain reaches the branches below.
            if (i > run) {
                appendRun(units + run, i - run);
                continue;
            }
            const char16_t c = units[i];
            if (c == u'"') {
                ascii("\\\"");
            } else if (c == u'\\') {
                ascii("\\\\");
            } else if (c < 0x20) {
                switch (c) {
                case u'\b': ascii("\\b"); break;
                case u'\f': ascii("\\f"); break;
                case u'\n': ascii("\\n"); break;
                case u'\r': ascii("\\r"); break;
                case u'\t': ascii("\\t"); break;
                default:
                    ascii("\\u00");
                    ascii(kHex[c >> 4]);
                    ascii(kHex[c & 0xF]);
                }
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                // A valid pair is one code point, which takes four bytes in UTF-8: U+1F600 gives
                // F0 9F 98 80.
                const char32_t codePoint = QChar::surrogateToUcs4(c, units[i + 1]);
                if constexpr (kUtf16) {
                    out_.append(QStringView(units + i, 2));
                } else {
                    out_.append(char(0xF0 | (codePoint >> 18)));
                    out_.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
                    out_.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
                    out_.append(char(0x80 | (codePoint & 0x3F)));
                }
                ++i;
            } else if (QChar::isSurrogate(c)) {
                ascii("\\u");
                for (int shift = 12; shift >= 0; shift -= 4)
                    ascii(kHex[(c >> shift) & 0xF]);
            } else if constexpr (kUtf16) {
                out_.append(QChar(c));
            } else if (c < 0x800) {
                out_.append(char(0xC0 | (c >> 6)));
                out_.append(char(0x80 | (c & 0x3F)));
            } else {
                out_.append(char(0xE0 | (c >> 12)));
                out_.append(char(0x80 | ((c >> 6) & 0x3F)));
                out_.append(char(0x80 | (c & 0x3F)));
            }
            ++i;
        }
        ascii('"');
    }

    // A character written as it is: printable ASCII but the quote and the backslash, and in
    // UTF-16 every other character that is not a surrogate too.
    static bool plain(char16_t c)
    {
        if (c < 0x80)
            return c >= 0x20 && c != u'"' && c != u'\\';
        // For UTF-8 every non-ASCII unit goes through the encoder branches one at a time, because
        // appendRun copies a run by narrowing each unit to a single byte.
        return kUtf16 && !QChar::isSurrogate(c);
    }

    void appendRun(const char16_t* units, qsizetype length)
    {
        if constexpr (kUtf16) {
            out_.append(QStringView(units, length));
        } else {
            // Narrowing to char is exact because plain() admits only ASCII here; the fixed buffer
            // batches the appends, 256 units at a time.
            char buffer[256];
            while (length > 0) {
                const qsizetype chunk = std::min(length, qsizetype(sizeof buffer));
                for (qsizetype k = 0; k < chunk; ++k)
                    buffer[k] = char(units[k]);
                out_.append(buffer, chunk);
                units += chunk;
                length -= chunk;
            }
        }
    }

    Text out_;
};

} // namespace

// An empty document is one plain newline, the same form finish() gives an empty builder.
DeltaDocument::DeltaDocument() { ops_.push_back({QStringLiteral("\n"), {}}); }

DeltaDocument DeltaDocument::fromOps(const ValueList& ops)
{
    DeltaBuilder builder;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const Value& op = ops[i];
        // Messages number operations from 1, as a person counts them.
        if (!op.isMap())
            throw DeltaError(QStringLiteral("Operation %1 of the document is not an object.").arg(i + 1));
        const ValueMap& map = op.toMap();
        const Value* insert = map.find(kInsertKey);
        if (!insert)
            throw DeltaError(QStringLiteral("Operation %1 of the document inserts nothing.").arg(i + 1));
        ValueMap attributes;
        // A null attributes value is treated like a missing one.
        if (const Value* given = map.find(kAttributesKey); given && !given->isNull()) {
            if (!given->isMap())
                throw DeltaError(QStringLiteral("The attributes of operation %1 are not an object.").arg(i + 1));
            attributes = canonicalAttributes(given->toMap());
        }
        if (insert->isText()) {
            builder.insertText(normalizedText(insert->toText()), attributes);
        } else if (insert->isMap() && !insert->toMap().isEmpty() && insert->toMap().hasOnlyTextKeys()) {
            builder.insertEmbed(insert->toMap(), attributes);
        } else {
            throw DeltaError(QStringLiteral("Operation %1 inserts neither text nor an embedded object.").arg(i + 1));
        }
    }
    // Runs that canonicalAttributes made equal merge here: "a" with {"bold": false} followed by
    // plain "b" becomes one operation "ab".
    return builder.finish();
}

Value DeltaDocument::toValue() const
{
    ValueList list;
    list.reserve(qsizetype(ops_.size()));
    for (const DeltaOp& op : ops_) {
        ValueMap map;
        map.insert(kInsertKey, op.insert);
        // An operation without attributes gets no "attributes" key, as OpsJsonWriter also leaves
        // it out.
        if (!op.attributes.isEmpty())
            map.insert(kAttributesKey, op.attributes);
        list.append(map);
    }
    return list;
}

QByteArray DeltaDocument::toJson() const { return OpsJsonWriter<QByteArray>(ops_).take(); }

QString DeltaDocument::toJsonText() const { return OpsJsonWriter<QString>(ops_).take(); }

QString DeltaDocument::plainText() const
{
    QString out;
    for (const DeltaOp& op : ops_) {
        // Each embed becomes one object replacement character in the flattened text.
        if (op.isEmbed())
            out.append(QChar(QChar::ObjectReplacementCharacter));
        else
            out.append(op.insert.toText());
    }
    return out;
}

void DeltaBuilder::insertText(QStringView text, const ValueMap& attributes)
{
    if (text.isEmpty())
        return;
    // Text joins the pending run only under equal attributes; when nothing is pending a new run
    // starts with the given attributes.
    if (!pendingText_.isEmpty() && pendingAttributes_ == attributes) {
        pendingText_.append(text);
        return;
    }
    flushText();
    pendingText_.append(text);
    pendingAttributes_ = attributes;
}

void DeltaBuilder::insertEmbed(const ValueMap& embed, const ValueMap& attributes)
{
    // Pending text is flushed first so the embed lands after it, keeping the order of the calls.
    flushText();
    ops_.push_back({embed, attributes});
}

void DeltaBuilder::flushText()
{
    if (pendingText_.isEmpty())
        return;
    // A copy of exactly the text's size; the buffer stays for the next operation.
    ops_.push_back({QString(pendingText_.constData(), pendingText_.size()), std::move(pendingAttributes_)});
    pendingText_.truncate(0);
    // The attributes were moved from, so they are set back to an empty map before the next run
    // compares against them.
    pendingAttributes_ = ValueMap();
}

DeltaDocument DeltaBuilder::finish()
{
    // The document must end in a newline: pending text already ending in "\n" keeps its
    // attributes; otherwise a plain "\n" is added, which becomes its own operation after bold
    // "abc", or follows a trailing embed.
    if (pendingText_.isEmpty() || !pendingText_.endsWith(QLatin1Char('\n')))
        insertText(u"\n", {});
    flushText();
    DeltaDocument document;
    document.ops_ = std::move(ops_);
    // Clearing the moved-from vector leaves the builder empty, so it can build another document.
    ops_.clear();
    return document;
}

} // namespace penwick::richtext
