/*
 * Reads and writes JSON as Value. Parser moves one cursor, p_, through a byte range by recursive
 * descent: parseValue dispatches on the first byte, containers count their depth against
 * kMaxDepth, and every error is thrown as a JsonError naming the byte offset and what was found
 * there. Arrays made only of texts become a text list, and integers that fit a long long become
 * Integer while other numbers become Double. Writer emits compact or two-space-indented output and
 * encodes UTF-8 itself, escaping lone surrogates so that Parser reads any written string back
 * unchanged.
 */
#include "core/storage/json_codec.h"

#include "core/storage/utf8.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace penwick::json {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Pads to at least four hex digits without cutting: 0x1F gives "U+001F" and 0x1F600 gives
// "U+1F600".
QString codePointName(uint codePoint)
{
    return QStringLiteral("U+%1").arg(QString::number(codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

QString byteName(unsigned char byte)
{
    return QStringLiteral("0x%1").arg(QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

// Code points above U+FFFF become a surrogate pair; for example, U+1F600 becomes D83D DE00.
void appendCodePoint(QString& out, char32_t codePoint)
{
    if (QChar::requiresSurrogates(codePoint)) {
        out.append(QChar(QChar::highSurrogate(codePoint)));
        out.append(QChar(QChar::lowSurrogate(codePoint)));
    } else {
        out.append(QChar(char16_t(codePoint)));
    }
}

// Tells an out-of-range decimal literal that overflows from one that underflows, by the
// power of ten of its first significant digit.
bool overflows(const char* begin, const char* end)
{
    const char* p = begin;
    if (*p == '-')
        ++p;
    // exponent ends as the power of ten of the first significant digit. "123.4e5" gives 2 from the
    // integer digits, then 7 after the exponent, so it overflows. "0.00012e-400" gives -4, then
    // -404, so it underflows.
    long long exponent = 0;
    bool seenSignificant = false;
    bool inFraction = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        if (!seenSignificant && *p == '0') {
            if (inFraction)
                --exponent;
            continue;
        }
        if (!seenSignificant) {
            seenSignificant = true;
            if (inFraction)
                --exponent;
            continue;
        }
        if (!inFraction)
            ++exponent;
    }
    if (p < end) {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        long long written = 0;
        for (; p < end; ++p)
            written = std::min(written * 10 + (*p - '0'), 1000000000LL);
        exponent += negative ? -written : written;
    }
    // Only called after from_chars reported out of range, so a non-positive exponent means the
    // literal is too small rather than too large.
    return exponent > 0;
}

class Parser {
public:
    Parser(const char* data, qsizetype size) : begin_(data), p_(data), end_(data + size) {}

    // The whole input must be one value with optional whitespace around it; anything after it is
    // an error.
    Value parseDocument()
    {
        skipWhitespace();
        Value value = parseValue(0);
        skipWhitespace();
        if (p_ != end_)
            fail(p_, QStringLiteral("expected the end of the input after the value but found %1").arg(describe(p_)));
        return value;
    }

private:
    [[noreturn]] void fail(const char* at, const QString& what) const
    {
        // position is the byte offset from the start of the input and goes into both the message
        // and the JsonError.
        const qsizetype position = at - begin_;
        throw JsonError(QStringLiteral("Invalid JSON at byte %1: %2").arg(position).arg(what), position);
    }

    // Names what stands at p for an error message.
    QString describe(const char* p) const
    {
        if (p == end_)
            return QStringLiteral("the end of the input");
        const auto c = static_cast<unsigned char>(*p);
        // A word is quoted whole, up to 16 letters or digits, so "True" is reported as 'True'
        // rather than as its first letter.
        if (isLetter(*p)) {
            const char* wordEnd = p;
            while (wordEnd < end_ && wordEnd - p < 16 && (isLetter(*wordEnd) || isDigit(*wordEnd)))
                ++wordEnd;
            return QStringLiteral("'%1'").arg(QString::fromLatin1(p, wordEnd - p));
        }
        // Printable ASCII is quoted, and other ASCII is given as a code point. Non-ASCII is
        // decoded as UTF-8 to name its code point, or named as a byte when the sequence is
        // malformed.
        if (c > 0x20 && c < 0x7F)
            return QStringLiteral("'%1'").arg(QChar(c));
        if (c < 0x80)
            return codePointName(c);
        const std::size_t length = utf8::sequenceLength(p, end_);
        if (length == 0)
            return QStringLiteral("the malformed UTF-8 byte %1").arg(byteName(c));
        return codePointName(uint(utf8::decodeSequence(p, length)));
    }

    void skipWhitespace()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }

    void expect(char c)
    {
        if (p_ == end_ || *p_ != c)
            fail(p_, QStringLiteral("expected '%1' but found %2").arg(QLatin1Char(c)).arg(describe(p_)));
        ++p_;
    }

    // A match followed by a letter or digit is refused, so "nullx" is not read as null. p_ moves
    // only on success, so the error message can show the whole word.
    bool consumeWord(const char* word)
    {
        const char* p = p_;
        for (; *word; ++word, ++p) {
            if (p == end_ || *p != *word)
                return false;
        }
        if (p < end_ && (isLetter(*p) || isDigit(*p)))
            return false;
        p_ = p;
        return true;
    }

    Value parseValue(int depth)
    {
        if (p_ == end_)
            fail(p_, QStringLiteral("expected a value but found the end of the input"));
        switch (*p_) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"':
            return Value(parseString());
        case '-':
            return parseNumber();
        case 't':
            if (consumeWord("true"))
                return Value(true);
            break;
        case 'f':
            if (consumeWord("false"))
                return Value(false);
            break;
        case 'n':
            if (consumeWord("null"))
                return Value();
            break;
        default:
            if (isDigit(*p_))
                return parseNumber();
            break;
        }
        // Reached for a letter that starts no literal and for any byte that cannot begin a value.
        fail(p_, QStringLiteral("expected a value but found %1").arg(describe(p_)));
    }

    void enter(int depth) const
    {
        // The top-level value has depth 0, so at most kMaxDepth arrays and objects may nest.
        if (depth >= kMaxDepth)
            fail(p_, QStringLiteral("arrays and objects nest more than %1 levels deep").arg(kMaxDepth));
    }

    Value parseArray(int depth)
    {
        enter(depth);
        ++p_;
        skipWhitespace();
        // An empty array becomes an empty text list, not a List.
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return Value(QStringList());
        }
        ValueList items;
        bool allText = true;
        for (;;) {
            skipWhitespace();
            Value item = parseValue(depth + 1);
            allText = allText && item.isText();
            items.append(std::move(item));
            skipWhitespace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == ']') {
                ++p_;
                break;
            }
            fail(p_, QStringLiteral("expected ',' or ']' but found %1").arg(describe(p_)));
        }
        // ["a","b"] becomes a TextList, while ["a",1] stays a List of Values.
        if (!allText)
            return Value(items);
        QStringList texts;
        texts.reserve(items.size());
        for (const Value& item : items)
            texts.append(item.toText());
        return Value(texts);
    }

    Value parseObject(int depth)
    {
        enter(depth);
        ++p_;
        skipWhitespace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return Value(ValueMap());
        }
        // The pairs are handed to ValueMap::fromPairs in source order; each key is wrapped as a
        // text Value.
        std::vector<ValueMap::Pair> pairs;
        for (;;) {
            skipWhitespace();
            if (p_ == end_ || *p_ != '"')
                fail(p_, QStringLiteral("expected a key in double quotes but found %1").arg(describe(p_)));
            Value key(parseString());
            skipWhitespace();
            expect(':');
            skipWhitespace();
            pairs.emplace_back(std::move(key), parseValue(depth + 1));
            skipWhitespace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == '}') {
                ++p_;
                break;
            }
            fail(p_, QStringLiteral("expected ',' or '}' but found %1").arg(describe(p_)));
        }
        return Value(ValueMap::fromPairs(std::move(pairs)));
    }

    // The grammar is an optional '-', then a lone '0' or a run of digits, then an optional
    // fraction and exponent. In "01" only the 0 is taken, and the caller then fails on the 1.
    Value parseNumber()
    {
        const char* start = p_;
        if (*p_ == '-')
            ++p_;
        auto requireDigit = [this] {
            if (p_ == end_ || !isDigit(*p_))
                fail(p_, QStringLiteral("expected a digit but found %1").arg(describe(p_)));
        };
        requireDigit();
        // A leading zero ends the integer part here.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && isDigit(*p_))
                ++p_;
        }
        bool isInteger = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            requireDigit();
            while (p_ < end_ && isDigit(*p_))
                ++p_;
            isInteger = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            requireDigit();
            while (p_ < end_ && isDigit(*p_))
                ++p_;
            isInteger = false;
        }

        // A number with no fraction or exponent is tried as long long first. 9223372036854775808
        // does not fit and falls through to double, while "1.0" and "1e2" are always doubles.
        if (isInteger) {
            long long integer = 0;
            const auto [end, error] = std::from_chars(start, p_, integer);
            if (error == std::errc() && end == p_)
                return Value(integer);
        }
        double d = 0;
        const auto [end, error] = std::from_chars(start, p_, d);
        // Overflow is an error, but underflow becomes a zero of the same sign: "1e-400" reads as
        // 0.0 and "-1e-400" as -0.0.
        if (error == std::errc::result_out_of_range) {
            if (overflows(start, p_))
                fail(start, QStringLiteral("the number %1 is too large for a floating-point number")
                                .arg(QString::fromLatin1(start, qMin<qsizetype>(p_ - start, 40))));
            return Value(*start == '-' ? -0.0 : 0.0);
        }
        if (error != std::errc() || end != p_)
            fail(start, QStringLiteral("cannot read the number %1").arg(QString::fromLatin1(start, p_ - start)));
        return Value(d);
    }

    int hexDigit(const char* p) const
    {
        if (p == end_)
            fail(p, QStringLiteral("expected four hexadecimal digits after \\u but found the end of the input"));
        const char c = *p;
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        fail(p, QStringLiteral("expected four hexadecimal digits after \\u but found %1").arg(describe(p)));
    }

    // Reads a string starting at its opening quote. Escaped surrogates are kept as the code
    // units they name, paired or not, so any QString written by serialize reads back the same.
    // UTF-8 is decoded here, not by QString::fromUtf8, which drops a byte order mark at the
    // start of its input: that is content here.
    QString parseString()
    {
        const char* open = p_;
        ++p_;
        QString out;
        // ASCII bytes are collected as a run and appended in one go by flush, which must run
        // before anything else is appended to out.
        const char* run = p_;  // ASCII not yet appended
        auto flush = [&] {
            if (p_ > run)
                out.append(QLatin1String(run, p_ - run));
        };
        for (;;) {
            if (p_ == end_)
                fail(open, QStringLiteral("the text starting here has no closing '\"'"));
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                flush();
                ++p_;
                return out;
            }
            if (c == '\\') {
                flush();
                parseEscape(out);
                run = p_;
                continue;
            }
            // Raw bytes below 0x20 must appear escaped inside a string.
            if (c < 0x20) {
                fail(p_, QStringLiteral("the control character %1 must be escaped inside a text, for example as \\n")
                             .arg(codePointName(c)));
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            // sequenceLength returns 0 for malformed or truncated UTF-8.
            const std::size_t length = utf8::sequenceLength(p_, end_);
            if (length == 0)
                fail(p_, QStringLiteral("malformed UTF-8 (byte %1)").arg(byteName(c)));
            flush();
            appendCodePoint(out, utf8::decodeSequence(p_, length));
            p_ += length;
            run = p_;
        }
    }

    void parseEscape(QString& out)
    {
        const char* backslash = p_;
        ++p_;
        if (p_ == end_)
            fail(backslash, QStringLiteral("the text ends inside an escape"));
        switch (*p_++) {
        case '"': out.append(QLatin1Char('"')); return;
        case '\\': out.append(QLatin1Char('\\')); return;
        case '/': out.append(QLatin1Char('/')); return;
        case 'b': out.append(QLatin1Char('\b')); return;
        case 'f': out.append(QLatin1Char('\f')); return;
        case 'n': out.append(QLatin1Char('\n')); return;
        case 'r': out.append(QLatin1Char('\r')); return;
        case 't': out.append(QLatin1Char('\t')); return;
        case 'u': {
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i)
                unit = char16_t(unit << 4 | hexDigit(p_++));
            out.append(QChar(unit));
            return;
        }
        default:
            // describe(p_ - 1) names the character after the backslash, which the switch has
            // already consumed.
            fail(backslash, QStringLiteral("unknown escape: '\\' followed by %1; use one of \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX")
                                .arg(describe(p_ - 1)));
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
};

class Writer {
public:
    // Only TwoSpaces turns on line breaks and indentation; every other Indent writes compactly.
    explicit Writer(Indent indent) : pretty_(indent == Indent::TwoSpaces) {}

    QByteArray take() { return std::move(out_); }

    void write(const Value& value, int depth)
    {
        switch (value.type()) {
        case Value::Type::Null:
            out_.append("null");
            return;
        case Value::Type::Bool:
            out_.append(value.toBool() ? "true" : "false");
            return;
        case Value::Type::Integer: {
            // 24 bytes hold the longest long long, "-9223372036854775808", which is 20 characters.
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toInteger());
            out_.append(buffer, result.ptr - buffer);
            return;
        }
        case Value::Type::Double:
            writeDouble(value.toDouble());
            return;
        case Value::Type::Text:
            writeString(value.toText());
            return;
        case Value::Type::TextList: {
            // A text list is written like any array of strings and reads back as a TextList. An
            // empty List is also written as [] and so reads back as an empty text list.
            const QStringList texts = value.toTextList();
            enter(depth);
            out_.append('[');
            for (qsizetype i = 0; i < texts.size(); ++i) {
                separate(i, depth + 1);
                writeString(texts[i]);
            }
            close(']', texts.isEmpty(), depth);
            return;
        }
        case Value::Type::List: {
            const ValueList items = value.toList();
            enter(depth);
            out_.append('[');
            for (qsizetype i = 0; i < items.size(); ++i) {
                separate(i, depth + 1);
                write(items[i], depth + 1);
            }
            close(']', items.isEmpty(), depth);
            return;
        }
        case Value::Type::Map: {
            const ValueMap& map = value.toMap();
            // All keys are checked before the '{' is written, since JSON object keys must be
            // texts.
            for (const auto& [key, item] : map) {
                if (!key.isText())
                    throw JsonError(QStringLiteral("A map with a key of type \"%1\" cannot be written as JSON, "
                                                   "whose object keys are texts.")
                                        .arg(Value::typeName(key.type())));
            }
            enter(depth);
            out_.append('{');
            for (qsizetype i = 0; i < map.size(); ++i) {
                separate(i, depth + 1);
                writeString(map.at(i).first.toText());
                out_.append(pretty_ ? ": " : ":");
                write(map.at(i).second, depth + 1);
            }
            close('}', map.isEmpty(), depth);
            return;
        }
        default:
            throw JsonError(QStringLiteral("A value of type \"%1\" cannot be written as JSON.")
                                .arg(Value::typeName(value.type())));
        }
    }

private:
    static void enter(int depth)
    {
        // The same depth rule as Parser, so written output never nests deeper than parse accepts.
        if (depth >= kMaxDepth)
            throw JsonError(QStringLiteral("A value nested more than %1 levels deep cannot be written as JSON.")
                                .arg(kMaxDepth));
    }

    void newline(int depth)
    {
        out_.append('\n');
        out_.append(QByteArray(2 * qsizetype(depth), ' '));
    }

    // Puts a comma before every item but the first. Pretty output puts each item on its own line,
    // two spaces per depth, so {"a":[1]} becomes "{", "  \"a\": [", "    1", "  ]", "}".
    void separate(qsizetype index, int depth)
    {
        if (index > 0)
            out_.append(',');
        if (pretty_)
            newline(depth);
    }

    // An empty container stays "[]" or "{}" on one line, because no newline comes before its
    // closing bracket.
    void close(char bracket, bool empty, int depth)
    {
        if (pretty_ && !empty)
            newline(depth);
        out_.append(bracket);
    }

    void writeDouble(double d)
    {
        if (!std::isfinite(d))
            throw JsonError(QStringLiteral("The floating-point number %1 cannot be written as JSON, which has "
                                           "no NaN or infinity.")
                                .arg(std::isnan(d) ? QStringLiteral("NaN")
                                                   : d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity")));
        char buffer[32];
        // to_chars writes the shortest text that reads back to the same double.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
        const QByteArrayView text(buffer, result.ptr - buffer);
        out_.append(text);
        // 2.0 prints as "2", and adding ".0" makes it read back as a Double rather than an
        // Integer. "1e+300" already has an 'e' and is left alone.
        if (!text.contains('.') && !text.contains('e'))
            out_.append(".0");
    }

    void writeString(const QString& text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        out_.append('"');
        // UTF-8 is produced by hand from the UTF-16 units so that lone surrogates can be escaped
        // rather than lost.
        const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = units[i];
            if (c == u'"') {
                out_.append("\\\"");
            } else if (c == u'\\') {
                out_.append("\\\\");
            } else if (c < 0x20) {
                switch (c) {
                case u'\b': out_.append("\\b"); break;
                case u'\f': out_.append("\\f"); break;
                case u'\n': out_.append("\\n"); break;
                case u'\r': out_.append("\\r"); break;
                case u'\t': out_.append("\\t"); break;
                default:
                    out_.append("\\u00");
                    out_.append(kHex[c >> 4]);
                    out_.append(kHex[c & 0xF]);
                }
            } else if (c < 0x80) {
                out_.append(char(c));
            } else if (c < 0x800) {
                // Two-byte UTF-8: U+00E9 becomes C3 A9.
                out_.append(char(0xC0 | (c >> 6)));
                out_.append(char(0x80 | (c & 0x3F)));
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                const char32_t codePoint = QChar::surrogateToUcs4(c, units[++i]);
                out_.append(char(0xF0 | (codePoint >> 18)));
                out_.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
                out_.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
                out_.append(char(0x80 | (codePoint & 0x3F)));
            } else if (QChar::isSurrogate(c)) {
                out_.append("\\u");
                for (int shift = 12; shift >= 0; shift -= 4)
                    out_.append(kHex[(c >> shift) & 0xF]);
            } else {
                // The remaining units, up to U+FFFF, become three bytes.
                out_.append(char(0xE0 | (c >> 12)));
                out_.append(char(0x80 | ((c >> 6) & 0x3F)));
                out_.append(char(0x80 | (c & 0x3F)));
            }
        }
        out_.append('"');
    }

    QByteArray out_;
    bool pretty_;
};

} // namespace

Value parse(const QByteArray& utf8)
{
    return Parser(utf8.constData(), utf8.size()).parseDocument();
}

// The text is encoded to UTF-8 first and then parsed like bytes.
Value parse(const QString& text) { return parse(text.toUtf8()); }

QByteArray serialize(const Value& value, Indent indent)
{
    Writer writer(indent);
    // Writing starts at depth 0, matching the depth Parser gives the top-level value.
    writer.write(value, 0);
    return writer.take();
}

} // namespace penwick::json
