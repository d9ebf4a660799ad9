/*
 * Turns values into their on-disk bytes and reads them back. Writing goes through encode, which
 * recurses through lists and maps and appends to a ByteBuffer. Reading goes through one templated
 * walker, readValue, over a Reader that bounds-checks every take, so a short or corrupt frame
 * throws StoreError instead of reading past its end. validate runs the walker with Build = false
 * and only counts the bytes; decode runs it with Build = true and builds the Value. Keys have
 * their own pair of functions, encodeKey and readKey.
 */
#include "core/storage/value_format.h"

#include "core/machine/machine.h"
#include "core/storage/store_error.h"
#include "core/storage/utf8.h"

#include <cmath>
#include <limits>
#include <vector>

namespace penwick::valueformat {

namespace {

// This is 2^53 = 9007199254740992. Every integer up to this magnitude is exact as a double, so
// encode refuses only magnitudes above it. 2^53 itself is stored; 2^53 + 1 throws.
constexpr qint64 kMaxExactInteger = qint64(1) << 53;

[[noreturn]] void throwNotEnoughBytes()
{
    throw StoreError(QStringLiteral("Not enough bytes available."));
}

// Counts are stored as a u32, so more than 4294967295 items throws before any byte of the
// collection is written.
void appendCount(qsizetype count, ByteBuffer& out)
{
    if (quint64(count) > std::numeric_limits<std::uint32_t>::max())
        throw StoreError(QStringLiteral("A collection of %1 items is too large to store.").arg(count));
    out.appendUint32(std::uint32_t(count));
}

// Reads the integer held in a double, truncating toward zero. NaN reads as 0 and values past
// the 64-bit range are clamped, so no stored bit pattern can make the read undefined.
qint64 truncateToInteger(double d)
{
    if (std::isnan(d))
        return 0;
    // 9223372036854775807.0 rounds to 2^63, which no qint64 holds, so >= catches every double too
    // large to convert. For example, 1e19 reads as the qint64 maximum.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

// A forward cursor over one byte range. start_ is kept only so consumed() can report how far the
// cursor has moved.
class Reader {
public:
    Reader(const char* data, std::size_t size) : p_(data), end_(data + size), start_(data) {}

    std::size_t consumed() const { return std::size_t(p_ - start_); }
    std::size_t remaining() const { return std::size_t(end_ - p_); }

    const char* take(std::size_t n)
    {
        // The check compares counts rather than computing p_ + n, so a huge n from a corrupt frame
        // never forms a pointer past end_.
        if (remaining() < n)
            throwNotEnoughBytes();
        const char* at = p_;
        p_ += n;
        return at;
    }
    std::uint8_t byte() { return static_cast<std::uint8_t>(*take(1)); }
    std::uint32_t uint32() { return littleendian::readUint32(take(littleendian::kUint32Size)); }
    double float64() { return littleendian::readFloat64(take(littleendian::kFloat64Size)); }
    // Ensures count items of itemSize bytes each can follow, before anything is allocated.
    void requireItems(std::uint32_t count, std::size_t itemSize)
    {
        // Dividing avoids overflow in count * itemSize. itemSize is the least number of bytes one
        // item can take. A count of 1,000,000 eight-byte items with only 100 bytes left throws
        // here, before reserve can allocate for it.
        if (remaining() / itemSize < count)
            throwNotEnoughBytes();
    }

private:
    const char* p_;
    const char* end_;
    const char* start_;
};

// UTF-8 is checked even when nothing is built, so validate rejects every text that decode would
// reject.
template <bool Build>
QString readText(Reader& in, std::size_t byteCount)
{
    const char* bytes = in.take(byteCount);
    if (!utf8::isValid(bytes, byteCount))
        throw StoreError(QStringLiteral("Malformed UTF-8 text in a stored value."));
    if constexpr (Build)
        return utf8::toQString(bytes, byteCount);
    else
        return QString();
}

template <bool Build>
StoreKey readKey(Reader& in)
{
    // An integer key is a u32. A text key has a one-byte length, so it holds at most 255 UTF-8
    // bytes.
    const auto keyType = KeyType(in.byte());
    if (keyType == KeyType::Integer)
        return StoreKey(in.uint32());
    if (keyType == KeyType::Text) {
        const std::uint8_t n = in.byte();
        return StoreKey(readText<Build>(in, n));
    }
    throw StoreError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

// One walker serves both validation (Build = false: every check, no allocation) and decoding,
// so the two can never disagree on what is well formed.
template <bool Build>
Value readValue(Reader& in, int depth)
{
    // depth grows by one for each list or map level, which bounds the recursion so a deeply nested
    // frame cannot exhaust the stack.
    if (depth > kMaxDepth)
        throw StoreError(QStringLiteral("A stored value is nested more than %1 levels deep.").arg(kMaxDepth));
    const std::uint8_t type = in.byte();
    switch (Value::Type(type)) {
    case Value::Type::Null:
        return Value();
    // Integers are stored as doubles and read back truncated toward zero: a stored 3.7 reads as 3.
    // With Build false the result is discarded, so a null Value is returned.
    case Value::Type::Integer: {
        const double d = in.float64();
        return Build ? Value(static_cast<long long>(truncateToInteger(d))) : Value();
    }
    case Value::Type::Double: {
        const double d = in.float64();
        return Build ? Value(d) : Value();
    }
    case Value::Type::Bool: {
        const bool b = in.byte() != 0;
        return Build ? Value(b) : Value();
    }
    case Value::Type::Text: {
        const std::uint32_t n = in.uint32();
        return Value(readText<Build>(in, n));
    }
    case Value::Type::Bytes: {
        const std::uint32_t n = in.uint32();
        const char* bytes = in.take(n);
        return Build ? Value::fromBytes(QByteArray(bytes, qsizetype(n))) : Value();
    }
    case Value::Type::IntegerList:
    case Value::Type::DoubleList: {
        const std::uint32_t n = in.uint32();
        // The count is checked against the remaining bytes before reserve. Validation then skips
        // all n * 8 bytes in a single take.
        in.requireItems(n, 8);
        if constexpr (!Build) {
            in.take(std::size_t(n) * 8);
            return Value();
        } else if (Value::Type(type) == Value::Type::IntegerList) {
            QList<qint64> list;
            list.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i)
                list.append(truncateToInteger(in.float64()));
            return Value::fromIntegerList(list);
        } else {
            QList<double> list;
            list.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i)
                list.append(in.float64());
            return Value::fromDoubleList(list);
        }
    }
    case Value::Type::BoolList: {
        const std::uint32_t n = in.uint32();
        // One byte per item, checked in one take; any nonzero byte reads as true.
        const char* bytes = in.take(n);
        if constexpr (!Build)
            return Value();
        QList<bool> list;
        list.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i)
            list.append(bytes[i] != 0);
        return Value::fromBoolList(list);
    }
    case Value::Type::TextList: {
        const std::uint32_t n = in.uint32();
        // Each text needs at least its 4-byte length, which bounds n.
        in.requireItems(n, 4);
        QStringList list;
        if constexpr (Build)
            list.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t length = in.uint32();
            QString s = readText<Build>(in, length);
            if constexpr (Build)
                list.append(std::move(s));
        }
        return Build ? Value(list) : Value();
    }
    case Value::Type::List: {
        const std::uint32_t n = in.uint32();
        // Every item starts with at least one type byte.
        in.requireItems(n, 1);
        ValueList list;
        if constexpr (Build)
            list.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            Value item = readValue<Build>(in, depth + 1);
            if constexpr (Build)
                list.append(std::move(item));
        }
        return Build ? Value(list) : Value();
    }
    case Value::Type::Map: {
        const std::uint32_t n = in.uint32();
        // A pair needs at least two type bytes. Repeated keys are folded by fromPairs, so the map
        // can end up smaller than n.
        in.requireItems(n, 2);
        std::vector<ValueMap::Pair> pairs;
        if constexpr (Build)
            pairs.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            Value key = readValue<Build>(in, depth + 1);
            Value value = readValue<Build>(in, depth + 1);
            if constexpr (Build)
                pairs.emplace_back(std::move(key), std::move(value));
        }
        return Build ? Value(ValueMap::fromPairs(std::move(pairs))) : Value();
    }
    case Value::Type::ReferenceList: {
        const std::uint32_t n = in.uint32();
        const std::uint8_t nameLength = in.byte();
        StoreReferences refs;
        // The name's bytes are taken before the item check, so requireItems sees only the bytes
        // left for the keys. Two bytes per key is the smallest possible key: a text key with an
        // empty name.
        refs.storeName = readText<Build>(in, nameLength);
        in.requireItems(n, 2);
        if constexpr (Build)
            refs.keys.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            StoreKey key = readKey<Build>(in);
            if constexpr (Build)
                refs.keys.append(std::move(key));
        }
        return Build ? Value::fromReferences(refs) : Value();
    }
    case Value::Type::DateTime: {
        const double ms = in.float64();
        return Build ? Value::fromDateTime(ms) : Value();
    }
    case Value::Type::BigInteger: {
        const std::uint8_t n = in.byte();
        const char* digits = in.take(n);
        // A big integer is an optional leading minus and then at least one ASCII digit. "-12"
        // passes; "" and "-" throw, because i == n. Leading zeros are accepted.
        std::size_t i = (n > 0 && digits[0] == '-') ? 1 : 0;
        if (i == n)
            throw StoreError(QStringLiteral("Malformed big integer in a stored value."));
        for (; i < n; ++i) {
            if (digits[i] < '0' || digits[i] > '9')
                throw StoreError(QStringLiteral("Malformed big integer in a stored value."));
        }
        return Build ? Value::fromBigInteger(QString::fromLatin1(digits, n)) : Value();
    }
    case Value::Type::DateTimeWithZone: {
        const double ms = in.float64();
        // Only a flag byte of exactly 1 means UTC; any other byte reads as not UTC.
        const bool isUtc = in.byte() == 1;
        return Build ? Value::fromDateTimeWithZone(ms, isUtc) : Value();
    }
    }
    // Type bytes not handled by the switch, such as 13 to 15 or above 18, fall through to here.
    throw StoreError(QStringLiteral("Cannot read a stored value of unknown type %1. Frame might be corrupted.")
                         .arg(type));
}

} // namespace

void encodeText(const QString& text, ByteBuffer& out)
{
    // Most stored texts (ids, keys, words) are ASCII: those are narrowed straight into the
    // buffer; anything else goes through Qt's encoder.
    const qsizetype length = text.size();
    // This is the fast path. It reserves four count bytes plus one byte per UTF-16 unit. When
    // narrowAscii converts every unit, the UTF-8 byte count equals length, and only then are the
    // count and the text made part of the buffer.
    if (quint64(length) <= std::numeric_limits<std::uint32_t>::max()) {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        char* to = out.appendSpace(kCountSize + std::size_t(length)) + kCountSize;
        if (machine::narrowAscii(units, std::size_t(length), to) == std::size_t(length)) {
            out.appendUint32(std::uint32_t(length));  // lands in the four bytes before the text
            out.commit(std::size_t(length));
            return;
        }
    }
    // This is the general path for any text with a non-ASCII unit. "é" is one UTF-16 unit but two
    // UTF-8 bytes, so its count is 2.
    const QByteArray bytes = text.toUtf8();
    if (quint64(bytes.size()) > std::numeric_limits<std::uint32_t>::max())
        throw StoreError(QStringLiteral("A text of %1 bytes is too long to store.").arg(bytes.size()));
    out.appendUint32(std::uint32_t(bytes.size()));
    out.append(bytes.constData(), std::size_t(bytes.size()));
}

void encodeKey(const StoreKey& key, ByteBuffer& out)
{
    if (key.isInteger()) {
        out.appendByte(std::uint8_t(KeyType::Integer));
        out.appendUint32(key.integer());
        return;
    }
    const QByteArray bytes = key.text().toUtf8();
    out.appendByte(std::uint8_t(KeyType::Text));
    // The length is cast to a single byte, so a key of more than 255 UTF-8 bytes would not
    // round-trip. Callers must keep text keys within that.
    out.appendByte(static_cast<std::uint8_t>(bytes.size()));
    out.append(bytes.constData(), std::size_t(bytes.size()));
}

void encode(const Value& value, ByteBuffer& out)
{
    switch (value.type()) {
    case Value::Type::Null:
        out.appendByte(typeByte(Value::Type::Null));
        return;
    case Value::Type::Integer: {
        const qint64 i = value.toInteger();
        // The range is checked before the type byte is appended, so a refused integer leaves no
        // partial bytes behind.
        if (i > kMaxExactInteger || i < -kMaxExactInteger)
            throw StoreError(QStringLiteral("The integer %1 cannot be stored exactly: stored integers "
                                            "are limited to 2^53 in magnitude.")
                                 .arg(i));
        out.appendByte(typeByte(Value::Type::Integer));
        out.appendDouble(double(i));
        return;
    }
    case Value::Type::Double:
        out.appendByte(typeByte(Value::Type::Double));
        out.appendDouble(value.toDouble());
        return;
    case Value::Type::Bool:
        out.appendByte(typeByte(Value::Type::Bool));
        out.appendByte(value.toBool() ? 1 : 0);
        return;
    case Value::Type::Text:
        out.appendByte(typeByte(Value::Type::Text));
        encodeText(value.toText(), out);
        return;
    case Value::Type::TextList: {
        // toTextList also accepts a List holding only texts, but such a value has type List and is
        // written by the List branch instead.
        const QStringList list = value.toTextList();
        out.appendByte(typeByte(Value::Type::TextList));
        appendCount(list.size(), out);
        for (const QString& s : list)
            encodeText(s, out);
        return;
    }
    case Value::Type::List: {
        const ValueList list = value.toList();
        out.appendByte(typeByte(Value::Type::List));
        appendCount(list.size(), out);
        for (const Value& item : list)
            encode(item, out);
        return;
    }
    case Value::Type::Map: {
        const ValueMap& map = value.toMap();
        out.appendByte(typeByte(Value::Type::Map));
        appendCount(map.size(), out);
        for (const auto& [k, v] : map) {
            encode(k, out);
            encode(v, out);
        }
        return;
    }
    // This branch covers the types that can be read but not written: Bytes, the number and bool
    // lists, references, dates and big integers.
    default:
        throw StoreError(QStringLiteral("A value of type \"%1\" cannot be written to a store.")
                             .arg(Value::typeName(value.type())));
    }
}

std::size_t validate(const char* data, std::size_t size)
{
    Reader in(data, size);
    readValue<false>(in, 0);
    // The returned size lets a caller find where the next data after this value starts.
    return in.consumed();
}

Value decode(const char* data, std::size_t size)
{
    Reader in(data, size);
    // Only the bytes of the first value are read; any bytes after it within size are ignored.
    return readValue<true>(in, 0);
}

StoreKey decodeKey(const char* data, std::size_t size, std::size_t* consumed)
{
    Reader in(data, size);
    StoreKey key = readKey<true>(in);
    // consumed may be null when the caller does not need the key's length.
    if (consumed)
        *consumed = in.consumed();
    return key;
}

} // namespace penwick::valueformat
