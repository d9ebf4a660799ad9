/*
 * Tests the value encoder and decoder: writable values survive an encode and decode unchanged,
 * texts become their exact UTF-8, and integers and doubles stay apart. It also checks that types
 * the application only reads decode correctly, that malformed bytes are refused with a message
 * naming the cause, and that values which would not read back exactly are refused at write time.
 * The three helpers below are the only path the tests take into the format. Every decode goes
 * through validate first, so a case that decodes has also passed validation.
 */
#include "core/storage/store_error.h"
#include "core/storage/value_format.h"
#include "temp_store_dir.h"

#include <cmath>
#include <limits>

namespace penwick {
namespace {

using testing::le32;
using testing::le64;

// Encodes into a fresh ByteBuffer and copies the result into a QByteArray, so tests can compare
// and slice the bytes with Qt calls.
QByteArray encoded(const Value& v)
{
    ByteBuffer out;
    valueformat::encode(v, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

Value decoded(const QByteArray& bytes)
{
    // Validation runs before decode and throws StoreError on malformed input. Decode therefore
    // only ever sees bytes that passed the checks, as it does in the store.
    valueformat::validate(bytes.constData(), std::size_t(bytes.size()));
    return valueformat::decode(bytes.constData(), std::size_t(bytes.size()));
}

// Returns the StoreError message for bytes that fail validation, so a case can match part of its
// cause.
QString errorOf(const QByteArray& bytes)
{
    try {
        valueformat::validate(bytes.constData(), std::size_t(bytes.size()));
    } catch (const StoreError& e) {
        return e.message();
    }
    // Returned when validation passes, so a case that expects an error fails its contains check
    // instead of matching by accident.
    return QStringLiteral("<no error>");
}

TEST(ValueFormat, WritableValuesRoundTripWithTheirType)
{
    // Mixes every writable kind in one record, including a null and both the integer 3 and the
    // double 3.0, so each keeps its own type inside a map.
    const ValueMap record{{"id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"},
                          {"tags", QStringList{"work", "ideas"}},
                          {"mood", nullptr},
                          {"count", 3},
                          {"ratio", 3.0},
                          {"pinned", true}};
    // 9007199254740992 is 2^53, which a double holds exactly. It is one below the value the last
    // test refuses to write.
    const Value cases[] = {
        Value(),  Value(true), Value(false), Value(0), Value(-42), Value(9007199254740992LL),
        Value(3.0), Value(-0.5), Value(std::numeric_limits<double>::infinity()),
        Value(""), Value("héllo ✓ 😀"), Value(QString(QChar(0xFEFF)) + "x"), Value(QStringList{}), Value(QStringList{"a", "", "ü"}),
        Value(ValueList{Value(1), Value("x"), Value(nullptr), Value(ValueList{})}),
        Value(record),
        Value(ValueList{Value(record), Value(record)}),
    };
    for (const Value& v : cases) {
        const Value back = decoded(encoded(v));
        // The type name labels a failure, since most cases differ only in type.
        EXPECT_EQ(back, v) << Value::typeName(v.type()).toStdString();
        // The type is compared on its own as well, so a round trip that changes the type fails
        // even where the two values compare equal.
        EXPECT_EQ(back.type(), v.type());
    }
    // Pair order survives: records keep their key order on disk.
    const Value back = decoded(encoded(Value(record)));
    QStringList order;
    for (const auto& [k, v] : back.toMap())
        order << k.toText();
    // The keys come back in insertion order, not sorted.
    EXPECT_EQ(order, (QStringList{"id", "tags", "mood", "count", "ratio", "pinned"}));
}

TEST(ValueFormat, TextIsStoredAsItsUtf8WhereverTheFirstNonAsciiUnitFalls)
{
    // ASCII texts take a fast path eight units at a time; a non-ASCII unit anywhere in a
    // block, in the tail, or at either end must still give the exact UTF-8.
    for (const QString& other : {QStringLiteral("é"), QStringLiteral("\u0080"), QStringLiteral("\uFFFF"),
                                 QStringLiteral("😀")}) {
        // Lengths up to 20 give zero, one and two full blocks of eight plus every tail length.
        // Each insertion point therefore lands at a block start, inside a block, in the tail, and
        // at both ends.
        for (int length = 0; length <= 20; ++length) {
            for (int at = 0; at <= length; ++at) {
                QString text(length, QLatin1Char('a'));
                text.insert(at, other);
                // One type byte and four length bytes come before the text.
                ASSERT_EQ(encoded(Value(text)).mid(5), text.toUtf8()) << length << " " << at;
                EXPECT_EQ(decoded(encoded(Value(text))), Value(text));
            }
        }
    }
    const QString ascii = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz_-");
    // 38 ASCII units: four full blocks of eight and a six-unit tail, with no non-ASCII unit to
    // leave the fast path.
    EXPECT_EQ(decoded(encoded(Value(ascii))), Value(ascii));
}

TEST(ValueFormat, IntegerAndDoubleStayDistinct)
{
    // An integer is written as type byte 1 followed by le64 of the same number as a double. Only
    // the type byte tells it apart from a double.
    EXPECT_EQ(encoded(Value(3)), QByteArray("\x01", 1) + le64(3.0));
    EXPECT_EQ(decoded(encoded(Value(3))).type(), Value::Type::Integer);
    EXPECT_EQ(decoded(encoded(Value(3))).toInteger(), 3);
    // 3.0 decodes as a Double although its value is whole, because the type byte decides and not
    // the number.
    EXPECT_EQ(decoded(encoded(Value(3.0))).type(), Value::Type::Double);
}

TEST(ValueFormat, IntegersReadByTruncationTowardZero)
{
    struct Case { double stored; qint64 expected; };
    // A stored 3.7 reads as 3 and -3.7 as -3 (truncated toward zero). NaN reads as 0, and
    // magnitudes beyond qint64 clamp to its max or min.
    const Case cases[] = {
        {3.7, 3}, {-3.7, -3}, {std::nan(""), 0}, {1e300, std::numeric_limits<qint64>::max()},
        {-1e300, std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decoded(QByteArray("\x01", 1) + le64(c.stored)).toInteger(), c.expected) << c.stored;
}

TEST(ValueFormat, TextsWrittenAsEitherListTypeReadAsTextList)
{
    // A QStringList is written as type 9 and a ValueList as type 10.
    const QByteArray asType9 = encoded(Value(QStringList{"a", "b"}));
    const QByteArray asType10 = encoded(Value(ValueList{Value("a"), Value("b")}));
    EXPECT_EQ(asType9.at(0), 9);
    EXPECT_EQ(asType10.at(0), 10);
    EXPECT_EQ(decoded(asType9).toTextList(), (QStringList{"a", "b"}));
    EXPECT_EQ(decoded(asType10).toTextList(), (QStringList{"a", "b"}));
    // A list holding a non-text element is not a text list, even though its first element is text.
    EXPECT_FALSE(decoded(encoded(Value(ValueList{Value("a"), Value(1)}))).isTextList());
}

TEST(ValueFormat, ReadsTheTypesTheApplicationNeverWrites)
{
    // Raw bytes are a four-byte count followed by the bytes themselves, zero and high bytes
    // included.
    const QByteArray bytes = QByteArray("\x05", 1) + le32(3) + QByteArray("\x00\xff\x7f", 3);
    EXPECT_EQ(decoded(bytes).toBytes(), QByteArray("\x00\xff\x7f", 3));

    // Integer-list entries are stored as doubles and truncated on read, so -7.9 gives -7.
    const QByteArray ints = QByteArray("\x06", 1) + le32(2) + le64(-7.9) + le64(12.0);
    EXPECT_EQ(decoded(ints).toIntegerList(), (QList<qint64>{-7, 12}));

    const QByteArray doubles = QByteArray("\x07", 1) + le32(2) + le64(0.25) + le64(-1.0);
    EXPECT_EQ(decoded(doubles).toDoubleList(), (QList<double>{0.25, -1.0}));

    // Any non-zero byte reads as true, so the third byte, 5, gives true.
    const QByteArray bools = QByteArray("\x08", 1) + le32(3) + QByteArray("\x01\x00\x05", 3);
    EXPECT_EQ(decoded(bools).toBoolList(), (QList<bool>{true, false, true}));

    // Two keys follow the store name "tags": a text key "ab" and a numeric key 7. A key type byte
    // outside these two is refused in the malformed cases.
    const QByteArray refs = QByteArray("\x0c", 1) + le32(2) + QByteArray("\x04", 1) + "tags"
        + QByteArray("\x01\x02", 2) + "ab" + QByteArray("\x00", 1) + le32(7);
    const StoreReferences r = decoded(refs).toReferences();
    EXPECT_EQ(r.storeName, "tags");
    EXPECT_EQ(r.keys, (QList<StoreKey>{StoreKey("ab"), StoreKey(7u)}));

    const Value when = decoded(QByteArray("\x10", 1) + le64(1700000000123.0));
    EXPECT_EQ(when.type(), Value::Type::DateTime);
    EXPECT_EQ(when.dateTimeMs(), 1700000000123.0);

    // The length byte, 0x15 or 21, is the character count of the decimal text that follows, minus
    // sign included.
    EXPECT_EQ(decoded(QByteArray("\x11\x15", 2) + "-12345678901234567890").toBigInteger(), "-12345678901234567890");

    // A zoned date-time is the milliseconds as a double followed by one flag byte, where 1 means
    // UTC and 0 does not.
    const Value zoned = decoded(QByteArray("\x12", 1) + le64(5.0) + QByteArray("\x01", 1));
    EXPECT_EQ(zoned.type(), Value::Type::DateTimeWithZone);
    EXPECT_TRUE(zoned.isUtc());
    EXPECT_FALSE(decoded(QByteArray("\x12", 1) + le64(5.0) + QByteArray("\x00", 1)).isUtc());
}

// Each expected message only has to appear inside the actual one, so surrounding context in the
// message may change.
TEST(ValueFormat, MalformedBytesAreRefusedWithTheirCause)
{
    struct Case { const char* what; QByteArray bytes; const char* error; };
    // A count of 0x40000000 eight-byte entries is 2^33 bytes, a size that wraps to zero in 32-bit
    // arithmetic. It must still be refused as a short read. The 600 nested one-element lists
    // around a null exceed the depth limit; the case does not pin that limit's value.
    const Case cases[] = {
        {"unknown type byte", QByteArray("\x0d", 1), "unknown type 13"},
        {"unknown type byte 255", QByteArray("\xff", 1), "unknown type 255"},
        {"empty", QByteArray(), "Not enough bytes available."},
        {"short double", QByteArray("\x02\x00\x00", 3), "Not enough bytes available."},
        {"text longer than its frame", QByteArray("\x04", 1) + le32(10) + "abc", "Not enough bytes available."},
        {"huge list count", QByteArray("\x0a", 1) + le32(0xFFFFFFFF), "Not enough bytes available."},
        {"huge integer list", QByteArray("\x06", 1) + le32(0x40000000), "Not enough bytes available."},
        {"overlong UTF-8", QByteArray("\x04", 1) + le32(2) + QByteArray("\xc0\xaf", 2), "Malformed UTF-8"},
        {"encoded surrogate", QByteArray("\x04", 1) + le32(3) + QByteArray("\xed\xa0\x80", 3), "Malformed UTF-8"},
        {"truncated sequence", QByteArray("\x04", 1) + le32(2) + QByteArray("\xe2\x82", 2), "Malformed UTF-8"},
        {"past U+10FFFF", QByteArray("\x04", 1) + le32(4) + QByteArray("\xf4\x90\x80\x80", 4), "Malformed UTF-8"},
        {"bad text in list", QByteArray("\x09", 1) + le32(1) + le32(1) + QByteArray("\x80", 1), "Malformed UTF-8"},
        {"bad key type in references", QByteArray("\x0c", 1) + le32(1) + QByteArray("\x01", 1) + "t" + QByteArray("\x02\x00", 2),
         "Unsupported key type. Frame might be corrupted."},
        {"big integer with letters", QByteArray("\x11\x03", 2) + "12a", "Malformed big integer"},
        {"nesting too deep", (QByteArray("\x0a", 1) + le32(1)).repeated(600) + QByteArray("\x00", 1), "nested more than"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(errorOf(c.bytes).contains(QString::fromUtf8(c.error))) << c.what << ": " << errorOf(c.bytes).toStdString();
}

TEST(ValueFormat, RefusesToWriteWhatCannotBeReadBackExactly)
{
    struct Case { Value value; const char* error; };
    // The first three are types the format reads but never writes. The integers are 2^53 + 1 and
    // its negative, which a double cannot hold exactly. The big integer is refused even when
    // nested inside a list.
    const Case cases[] = {
        {Value::fromBytes("ab"), "list of bytes"},
        {Value::fromDateTime(1.0), "date-time"},
        {Value::fromIntegerList({1}), "list of integers"},
        {Value(9007199254740993LL), "9007199254740993"},
        {Value(-9007199254740993LL), "-9007199254740993"},
        {Value(ValueList{Value(1), Value::fromBigInteger("1")}), "big integer"},
    };
    for (const Case& c : cases) {
        ByteBuffer out;
        out.appendByte(0xAA);
        try {
            valueformat::encode(c.value, out);
            // Reached only when encode returns without throwing.
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace penwick
