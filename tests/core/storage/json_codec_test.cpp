// Tests of the JSON codec: round trips, number kinds, key order, escapes and the errors a
// person sees for a bad input or an unwritable value.

#include "core/storage/json_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace penwick {
namespace {

using json::Indent;
using json::JsonError;

// Builds deep nesting, such as 512 opening brackets, without writing it out.
QByteArray repeated(const char* piece, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

// Each text must survive parse and serialize byte for byte, so it is already in the codec's
// compact form: "3" stays an integer, "3.0" a double, "-0.0" keeps its sign, and both int64 limits
// stay integers.
TEST(JsonCodecTest, CompactTextsRoundTripUnchanged)
{
    const char* texts[] = {
        "null", "true", "false", "0", "-7", "3", "3.0", "-0.0", "0.1", "1e+300", "5e-324",
        "1.7976931348623157e+308", "-9223372036854775808", "9223372036854775807",
        "123456789012345683968.0", "\"\"", "\"plain\"", "[]", "{}", "[\"a\",\"b\"]", "[1,\"a\"]",
        "[[],{}]", "{\"z\":1,\"a\":{\"y\":[true,null,2.5]},\"m\":[\"x\"]}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::serialize(json::parse(QByteArray(text))), QByteArray(text));
    }
}

// Digits alone give an integer, and "-0" gives integer 0; a fraction or exponent gives a double,
// as does an integer past the int64 range. An underflow such as 1e-400 becomes zero with its sign
// kept. Arrays of texts only, the empty one included, become QStringList; mixed arrays become
// ValueList.
TEST(JsonCodecTest, NumbersAndArraysTakeTheirKinds)
{
    struct Case {
        const char* text;
        Value expected;
    };
    const Case cases[] = {
        {"3", Value(3)},
        {"-0", Value(0)},
        {"3.0", Value(3.0)},
        {"1e2", Value(100.0)},
        {"1E-2", Value(0.01)},
        {"12345678901234567890", Value(12345678901234567890.0)},
        {"-9223372036854775809", Value(-9223372036854775809.0)},
        {"1e-400", Value(0.0)},
        {"-1e-400", Value(-0.0)},
        {"[]", Value(QStringList())},
        {"[\"a\",\"b\"]", Value(QStringList{"a", "b"})},
        {"[\"a\",1]", Value(ValueList{Value("a"), Value(1)})},
        {"[[]]", Value(ValueList{Value(QStringList())})},
        {" \t\r\n{\"k\" : [ null ] }\n", Value(ValueMap{{"k", Value(ValueList{Value()})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Value parsed = json::parse(QByteArray(c.text));
        EXPECT_EQ(parsed, c.expected);
        // 0.0 and -0.0 compare equal, so the sign of a double is checked on its own.
        if (c.expected.type() == Value::Type::Double) {
            EXPECT_EQ(std::signbit(parsed.toDouble()), std::signbit(c.expected.toDouble()));
        }
    }
    // A double read from "1e2" is written as "100.0", while 1e22 is written in exponent form.
    EXPECT_EQ(json::serialize(json::parse(QByteArray("1e2"))), "100.0");
    EXPECT_EQ(json::serialize(Value(1e22)), "1e+22");
}

TEST(JsonCodecTest, ObjectsKeepKeyOrderAndRepeatedKeysKeepTheirFirstPlace)
{
    // "b" appears twice: the later value 3 wins, but the key stays in its first place.
    const Value parsed = json::parse(QByteArray(R"({"b":1,"a":2,"c":{"y":0,"x":0},"b":3})"));
    const ValueMap& map = parsed.toMap();
    ASSERT_EQ(map.size(), 3);
    EXPECT_EQ(map.at(0).first, Value("b"));
    EXPECT_EQ(map.at(0).second, Value(3));
    EXPECT_EQ(map.at(1).first, Value("a"));
    EXPECT_EQ(map.at(2).first, Value("c"));
    EXPECT_EQ(json::serialize(parsed), R"({"b":3,"a":2,"c":{"y":0,"x":0}})");
}

TEST(JsonCodecTest, EscapesAndSurrogatesRoundTrip)
{
    const QString expected = QStringLiteral("\"\\/\b\f\n\r\t\u00e9") + QChar(0xD83D) + QChar(0xDE00)
        + QChar(0x0001);
    EXPECT_EQ(json::parse(QByteArray(R"("\"\\\/\b\f\n\r\t\u00E9\ud83d\ude00\u0001")")), Value(expected));
    EXPECT_EQ(json::serialize(Value(expected)),
              QByteArray("\"\\\"\\\\/\\b\\f\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\\u0001\""));

    // Lone and reversed surrogates are escaped, everything else non-ASCII stays raw UTF-8; a
    // leading byte order mark is text like any other.
    QString broken(QChar(0xFEFF));
    broken.append(QChar(0xD800)).append(QLatin1Char('x')).append(QChar(0xDC00)).append(QChar(0xD800));
    broken.append(QString::fromUtf8("\xE2\x82\xAC"));
    // Only surrogates with no partner are escaped; the byte order mark and the euro sign go out as
    // raw UTF-8, and parsing the result gives back the same string.
    const QByteArray written = json::serialize(Value(broken));
    EXPECT_EQ(written, QByteArray("\"\xEF\xBB\xBF\\ud800x\\udc00\\ud800\xE2\x82\xAC\""));
    EXPECT_EQ(json::parse(written), Value(broken));

    // parse also accepts a QString, and here reads the array of one text as a QStringList.
    EXPECT_EQ(json::parse(QStringLiteral("[\"\u00e9\"]")), Value(QStringList{QStringLiteral("\u00e9")}));
}

TEST(JsonCodecTest, PrettyOutputIndentsByTwoSpaces)
{
    const Value value = json::parse(QByteArray(R"({"a":[1,"x"],"b":{},"c":[],"d":{"e":null}})"));
    // Empty containers stay on one line as {} and [], and each key is followed by ": ".
    EXPECT_EQ(json::serialize(value, Indent::TwoSpaces), QByteArray(R"({
  "a": [
    1,
    "x"
  ],
  "b": {},
  "c": [],
  "d": {
    "e": null
  }
})"));
    EXPECT_EQ(json::parse(json::serialize(value, Indent::TwoSpaces)), value);
}

TEST(JsonCodecTest, InvalidInputNamesTheBytePosition)
{
    struct Case {
        QByteArray text;
        qsizetype position;
        const char* message;
    };
    // Each position is the byte where the problem starts, and the message repeats it. For "01" the
    // 0 is a whole value, so the error is at byte 1; "1.e5" needs a digit right after the point,
    // at byte 2. A bad word is quoted up to its end, as 'nul' or 'e5'.
    const Case cases[] = {
        {"", 0, "Invalid JSON at byte 0: expected a value but found the end of the input"},
        {R"({"a" 1})", 5, "Invalid JSON at byte 5: expected ':' but found '1'"},
        {"[1 2]", 3, "Invalid JSON at byte 3: expected ',' or ']' but found '2'"},
        {"[1,2", 4, "Invalid JSON at byte 4: expected ',' or ']' but found the end of the input"},
        {R"({"a":1,})", 7, "Invalid JSON at byte 7: expected a key in double quotes but found '}'"},
        {"[1,]", 3, "Invalid JSON at byte 3: expected a value but found ']'"},
        {"{a:1}", 1, "Invalid JSON at byte 1: expected a key in double quotes but found 'a'"},
        {"nul", 0, "Invalid JSON at byte 0: expected a value but found 'nul'"},
        {"truex", 0, "Invalid JSON at byte 0: expected a value but found 'truex'"},
        {"NaN", 0, "Invalid JSON at byte 0: expected a value but found 'NaN'"},
        {"01", 1, "Invalid JSON at byte 1: expected the end of the input after the value but found '1'"},
        {"1 x", 2, "Invalid JSON at byte 2: expected the end of the input after the value but found 'x'"},
        {"-", 1, "Invalid JSON at byte 1: expected a digit but found the end of the input"},
        {"1.e5", 2, "Invalid JSON at byte 2: expected a digit but found 'e5'"},
        {"+1", 0, "Invalid JSON at byte 0: expected a value but found '+'"},
        {"[1e400]", 1, "Invalid JSON at byte 1: the number 1e400 is too large for a floating-point number"},
        {"[\"ab", 1, "Invalid JSON at byte 1: the text starting here has no closing '\"'"},
        {"\"a\nb\"", 2, "Invalid JSON at byte 2: the control character U+000A must be escaped inside a text, "
                        "for example as \\n"},
        {R"("a\qb")", 2, "Invalid JSON at byte 2: unknown escape: '\\' followed by 'qb'; use one of "
                         "\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX"},
        {R"("\u12G4")", 5, "Invalid JSON at byte 5: expected four hexadecimal digits after \\u but found 'G4'"},
        {"\"\xC3\x28\"", 1, "Invalid JSON at byte 1: malformed UTF-8 (byte 0xC3)"},
        {"\"ok\xED\xA0\x80\"", 3, "Invalid JSON at byte 3: malformed UTF-8 (byte 0xED)"},
        {"\"\xC0\xAF\"", 1, "Invalid JSON at byte 1: malformed UTF-8 (byte 0xC0)"},
        {"\xEF\xBB\xBF{}", 0, "Invalid JSON at byte 0: expected a value but found U+FEFF"},
        {"[\xFF]", 1, "Invalid JSON at byte 1: expected a value but found the malformed UTF-8 byte 0xFF"},
    };
    // Every case must throw JsonError; falling through to the next line without a throw marks the
    // case as failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            json::parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
            EXPECT_EQ(e.position(), c.position);
        }
    }
}

TEST(JsonCodecTest, NestingStopsAt512Levels)
{
    // 512 nested arrays are read and written; 511 objects around an empty array also make 512
    // levels.
    const Value deepest = json::parse(repeated("[", 512) + repeated("]", 512));
    EXPECT_EQ(json::serialize(deepest), repeated("[", 512) + repeated("]", 512));
    EXPECT_NO_THROW(json::parse(repeated("{\"a\":", 511) + "[]" + repeated("}", 511)));

    try {
        json::parse(repeated("[", 513) + repeated("]", 513));
        FAIL() << "parsed";
    } catch (const JsonError& e) {
        // The 513th bracket sits at byte 512, which is where nesting is refused.
        EXPECT_EQ(e.position(), 512);
        EXPECT_EQ(e.message().toStdString(), "Invalid JSON at byte 512: arrays and objects nest more than 512 levels deep");
    }

    // Starting from one empty list and wrapping it 512 times gives 513 levels, one more than
    // serialize allows.
    Value tooDeep = ValueList{};
    for (int i = 0; i < 512; ++i)
        tooDeep = ValueList{tooDeep};
    EXPECT_THROW(json::serialize(tooDeep), JsonError);
}

TEST(JsonCodecTest, ValuesJsonCannotHoldAreRefusedByType)
{
    // A map keyed by an integer can be built as a Value, but JSON object keys must be texts.
    ValueMap integerKeyed;
    integerKeyed.insert(Value(1), Value("one"));
    struct Case {
        Value value;
        const char* message;
    };
    const Case cases[] = {
        {Value(std::numeric_limits<double>::quiet_NaN()),
         "The floating-point number NaN cannot be written as JSON, which has no NaN or infinity."},
        {Value(-std::numeric_limits<double>::infinity()),
         "The floating-point number -Infinity cannot be written as JSON, which has no NaN or infinity."},
        {Value::fromBytes("ab"), "A value of type \"list of bytes\" cannot be written as JSON."},
        {Value::fromDateTime(0), "A value of type \"date-time\" cannot be written as JSON."},
        {Value(integerKeyed), "A map with a key of type \"integer\" cannot be written as JSON, whose object keys are texts."},
        // Nested inside a value that could otherwise be written.
        {Value(ValueMap{{"a", Value(ValueList{Value::fromIntegerList({1})})}}),
         "A value of type \"list of integers\" cannot be written as JSON."},
    };
    // Catching the base Error checks the exact message whichever error type the codec throws; a
    // value that is written without a throw fails the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            json::serialize(c.value);
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
}

} // namespace
} // namespace penwick
