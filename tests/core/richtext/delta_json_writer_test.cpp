// The operation list is written straight to JSON text, without building stored values first.
// Whatever the text or embed holds, that text must be exactly what the general JSON codec
// writes for the same operations.

#include "core/richtext/delta_document.h"
#include "core/storage/json_codec.h"

#include <gtest/gtest.h>

namespace penwick::richtext {
namespace {

// Builds a ValueMap from C-string keys, turning each key into a Value.
ValueMap map(std::initializer_list<std::pair<const char*, Value>> pairs)
{
    ValueMap out;
    for (const auto& [key, value] : pairs)
        out.insert(Value(key), value);
    return out;
}

// Builds {"insert": text} and adds "attributes" only when it is non-empty.
Value textOp(const QString& text, const ValueMap& attributes = {})
{
    ValueMap op = map({{"insert", text}});
    if (!attributes.isEmpty())
        op.insert(Value("attributes"), attributes);
    return op;
}

TEST(DeltaJsonWriter, WritesWhatTheJsonCodecWritesForAnyText)
{
    // Lone surrogates are built from QChar, because a string literal cannot carry an unpaired one.
    const QString loneHigh(QChar(0xD800));
    const QString loneLow(QChar(0xDC00));
    // Each case stresses one part of escaping: quotes, control characters, surrogates, separators,
    // attribute types and nested embed values.
    const struct {
        const char* name;
        ValueList ops;
    } cases[] = {
        {"empty document", {}},
        {"quotes, backslash and slash", {textOp(QStringLiteral("say \"hi\" \\ a/b\n"))}},
        {"control characters", {textOp(QStringLiteral("a\x01" "b\tc\x1f" "d\b\f\n"))}},
        {"non-ASCII and a paired surrogate", {textOp(QStringLiteral("café ☕ 😀 Ωμέγα\n"))}},
        {"lone surrogates", {textOp(QStringLiteral("x") + loneHigh + QStringLiteral("y") + loneLow + QStringLiteral("\n"))}},
        {"line and paragraph separators", {textOp(QStringLiteral("a\u2028b\u0085c\n"))}},
        {"attributes of every kind",
         {textOp(QStringLiteral("bold"), map({{"bold", true}, {"color", "#e74c3c"}, {"link", "https://example.org/?a=\"b\""}})),
          textOp(QStringLiteral("\n"), map({{"header", 2}, {"indent", 1}}))}},
        {"embeds with decimals, null, lists and maps",
         {map({{"insert", map({{"image", "/tmp/a \"b\".png"}, {"scale", 0.5}, {"none", nullptr},
                               {"list", ValueList{1, "two", 3.25}}, {"nested", map({{"k", false}})}})}}),
          textOp(QStringLiteral("\n"))}},
    };
    // The expected bytes come from json::serialize over the document's stored value. The direct
    // writer must match them exactly.
    for (const auto& c : cases) {
        // Names the case in any failure message.
        SCOPED_TRACE(c.name);
        const DeltaDocument document = DeltaDocument::fromOps(c.ops);
        const QByteArray expected = json::serialize(document.toValue());
        EXPECT_EQ(document.toJson(), expected);
        // The text form must equal the UTF-8 decoding of those same bytes.
        EXPECT_EQ(document.toJsonText(), QString::fromUtf8(expected));
    }
}

} // namespace
} // namespace penwick::richtext
