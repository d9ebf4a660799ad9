// Reading stored content in its tolerant order, and the canonical form it comes out in.

#include "core/richtext/entry_content.h"

#include <gtest/gtest.h>

namespace penwick::richtext {
namespace {

// One case: a name for the test output, the stored content as given, and the exact canonical JSON
// that parsing and then serializing it must give.
struct Reading {
    const char* name;
    const char* content;
    const char* canonical;
};

// gtest calls PrintTo to describe a parameter, so a failing case is reported by its name alone and
// not by its whole content string.
void PrintTo(const Reading& c, std::ostream* os) { *os << c.name; }

class EntryContentTest : public ::testing::TestWithParam<Reading> {};

// Each case runs through both parseContent and serializeContent, so it fails whether the reading
// rule or the canonical writer is wrong; the content is decoded as UTF-8 first, which is what lets
// the U+2029 bytes of other_line_breaks arrive as one character.
TEST_P(EntryContentTest, readsAsTheCanonicalDocument)
{
    const Reading& c = GetParam();
    EXPECT_EQ(serializeContent(parseContent(QString::fromUtf8(c.content))).toStdString(), c.canonical);
}

// Only a valid operation array or an object whose "ops" is an array is read as Delta; anything
// else becomes one plain-text insert with a line break added, so "one line\n" comes out as "one
// line\n\n".
const Reading kReadings[] = {
    // The reading rules, in order.
    {"empty_content", "", R"([{"insert":"\n"}])"},
    {"operation_array", R"([{"insert":"Hi\n"}])", R"([{"insert":"Hi\n"}])"},
    {"ops_object", R"({"ops":[{"insert":"Hi"},{"insert":"\n","attributes":{"header":1}}]})",
     R"([{"insert":"Hi"},{"insert":"\n","attributes":{"header":1}}])"},
    {"plain_text", "Dear diary,\nit rained.", R"([{"insert":"Dear diary,\nit rained.\n"}])"},
    {"plain_text_ending_in_a_line_break", "one line\n", R"([{"insert":"one line\n\n"}])"},
    {"other_json", R"({"title":"x"})", R"([{"insert":"{\"title\":\"x\"}\n"}])"},
    {"ops_not_an_array", R"({"ops":"x"})", R"([{"insert":"{\"ops\":\"x\"}\n"}])"},
    {"json_text", R"("quoted")", R"([{"insert":"\"quoted\"\n"}])"},
    {"broken_json", R"([{"insert":)", R"([{"insert":"[{\"insert\":\n"}])"},
    {"empty_array", "[]", R"([{"insert":"\n"}])"},
    // An array that is no document opens as its text rather than as an empty document.
    {"array_of_numbers", "[1,2]", R"([{"insert":"[1,2]\n"}])"},
    {"retain_operation", R"([{"retain":3}])", R"([{"insert":"[{\"retain\":3}]\n"}])"},
    {"empty_embed", R"([{"insert":{}}])", R"([{"insert":"[{\"insert\":{}}]\n"}])"},
    // Canonical form.
    {"trailing_text_without_line_break", R"([{"insert":"abc"}])", R"([{"insert":"abc\n"}])"},
    {"trailing_bold_text", R"([{"insert":"abc","attributes":{"bold":true}}])",
     R"([{"insert":"abc","attributes":{"bold":true}},{"insert":"\n"}])"},
    {"trailing_embed", R"([{"insert":{"image":"/p.png"}}])", R"([{"insert":{"image":"/p.png"}},{"insert":"\n"}])"},
    {"equal_neighbours_merge",
     R"([{"insert":"a","attributes":{"bold":true}},{"insert":"b","attributes":{"bold":true}},{"insert":"c"},{"insert":"\n"}])",
     R"([{"insert":"ab","attributes":{"bold":true}},{"insert":"c\n"}])"},
    {"attribute_order", R"([{"attributes":{"link":"u","italic":true,"zz":1,"bold":true},"insert":"x"},{"insert":"\n"}])",
     R"([{"insert":"x","attributes":{"bold":true,"italic":true,"link":"u","zz":1}},{"insert":"\n"}])"},
    {"unset_values_dropped",
     R"([{"insert":"x","attributes":{"bold":false,"color":null}},{"insert":"\n","attributes":{"align":"left","indent":0}}])",
     R"([{"insert":"x\n"}])"},
    {"empty_inserts_and_attributes_dropped", R"([{"insert":""},{"insert":"x\n","attributes":{}}])",
     R"([{"insert":"x\n"}])"},
    {"other_line_breaks", "[{\"insert\":\"a\\r\\nb\\rc\xE2\x80\xA9" "d\\n\"}]", R"([{"insert":"a\nb\nc\nd\n"}])"},
    {"operation_extras_dropped", R"([{"insert":"x\n","id":7}])", R"([{"insert":"x\n"}])"},
};

// The generator uses each case's name as the test name, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contents, EntryContentTest, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// In plain text an embed counts as the single character U+FFFC, and the last line "b" gets a line
// break like the others.
TEST(EntryContent, plainTextCountsAnEmbedAsOneCharacterAndEndsEveryLine)
{
    const DeltaDocument document =
        parseContent(QStringLiteral(R"([{"insert":"a"},{"insert":{"image":"/x.png"}},{"insert":"\n\nb"}])"));
    EXPECT_EQ(document.plainText().toStdString(), QStringLiteral("a\uFFFC\n\nb\n").toStdString());
}

// fromOps throws DeltaError for an operation that is not a map, a delete operation, an insert that
// is neither text nor a map, and attributes that are not a map.
TEST(EntryContent, anOperationListThatIsNoDocumentIsRefused)
{
    EXPECT_THROW(DeltaDocument::fromOps({Value(1)}), DeltaError);
    EXPECT_THROW(DeltaDocument::fromOps({ValueMap{{QStringLiteral("delete"), 1}}}), DeltaError);
    EXPECT_THROW(DeltaDocument::fromOps({ValueMap{{QStringLiteral("insert"), 5}}}), DeltaError);
    EXPECT_THROW(DeltaDocument::fromOps({ValueMap{{QStringLiteral("insert"), "x"}, {QStringLiteral("attributes"), "b"}}}),
                 DeltaError);
}

} // namespace
} // namespace penwick::richtext
