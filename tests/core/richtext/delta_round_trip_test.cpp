// Delta documents opened into a QTextDocument and saved again come back unchanged, with the
// plain text every line followed by "\n" and an embed as U+FFFC.

#include "core/richtext/delta_to_text_document.h"
#include "core/richtext/entry_content.h"
#include "core/richtext/plain_text_rendering.h"
#include "core/richtext/text_document_to_delta.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace penwick::richtext {
namespace {

// One case: its name, its Delta JSON, and the plain text expected from it.
struct RoundTrip {
    const char* name;
    const char* delta;  // canonical JSON: must come back byte for byte
    // Expected plain text as UTF-8 bytes, where every line ends in "\n" and each embed is U+FFFC,
    // encoded as EF BF BC.
    const char* plain;
};

// googletest calls this to print a parameter, so failures show the case name instead of a byte
// dump.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class DeltaRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DeltaRoundTripTest, comesBackUnchangedWithItsPlainText)
{
    const RoundTrip& c = GetParam();
    // The literals hold UTF-8 bytes, as the unicode case shows, so they are decoded as UTF-8.
    const QString content = QString::fromUtf8(c.delta);
    const DeltaDocument read = parseContent(content);
    // This first checks the case itself: parsing and reserializing must give the same bytes.
    // Otherwise a later mismatch could come from non-canonical input rather than from the
    // conversion through QTextDocument. The ASSERT stops there.
    ASSERT_EQ(serializeContent(read).toStdString(), c.delta) << "not canonical as written";

    QTextDocument document;
    loadDelta(document, read);
    // The Delta goes into a QTextDocument and is read back out of it, which is the trip under
    // test.
    const DeltaDocument saved = deltaFromTextDocument(document);
    // Byte equality means the saved ops must split, merge and order their attributes exactly as
    // the canonical text does.
    EXPECT_EQ(serializeContent(saved).toStdString(), c.delta);
    EXPECT_EQ(plainTextOf(document).toStdString(), c.plain);
    // Plain text is checked two ways, from the QTextDocument and from the saved Delta, and both
    // must agree with the case.
    EXPECT_EQ(saved.plainText().toStdString(), c.plain);
}

// Line attributes such as header, list, indent, align and code-block ride on the "\n" op that ends
// their line; inline attributes ride on the text. Unknown attributes and embeds must survive
// untouched. An image whose path does not exist still comes back as the same embed. "after\nagain"
// shows plain lines inside one op with a list only on the last line. In unicode_text, U+2028 stays
// inside its line, a literal U+FFFC in text prints like an embed, and the JSON "\n" escape is a
// newline.
const RoundTrip kRoundTrips[] = {
    {"empty", R"([{"insert":"\n"}])", "\n"},
    {"plain_lines", R"([{"insert":"one\ntwo\n\nthree\n"}])", "one\ntwo\n\nthree\n"},
    {"bold", R"([{"insert":"a "},{"insert":"b","attributes":{"bold":true}},{"insert":" c\n"}])", "a b c\n"},
    {"italic", R"([{"insert":"i","attributes":{"italic":true}},{"insert":"\n"}])", "i\n"},
    {"underline", R"([{"insert":"u","attributes":{"underline":true}},{"insert":"\n"}])", "u\n"},
    {"strike", R"([{"insert":"s","attributes":{"strike":true}},{"insert":"\n"}])", "s\n"},
    {"code", R"([{"insert":"x = 1","attributes":{"code":true}},{"insert":"\n"}])", "x = 1\n"},
    {"color", R"([{"insert":"red","attributes":{"color":"#e60000"}},{"insert":"\n"}])", "red\n"},
    {"named_color", R"([{"insert":"red","attributes":{"color":"red"}},{"insert":"\n"}])", "red\n"},
    {"background", R"([{"insert":"hi","attributes":{"background":"#ffff00"}},{"insert":"\n"}])", "hi\n"},
    {"size_name", R"([{"insert":"big","attributes":{"size":"large"}},{"insert":"\n"}])", "big\n"},
    {"size_points", R"([{"insert":"14","attributes":{"size":"14px"}},{"insert":"\n"}])", "14\n"},
    {"link", R"([{"insert":"site","attributes":{"link":"https://example.com/a?b=c"}},{"insert":"\n"}])", "site\n"},
    {"every_inline_attribute",
     R"([{"insert":"all","attributes":{"bold":true,"italic":true,"underline":true,"strike":true,"code":true,)"
     R"("color":"#e60000","background":"#ffff00","size":"huge","link":"https://example.com"}},{"insert":"\n"}])",
     "all\n"},
    {"overlapping_inline",
     R"([{"insert":"b","attributes":{"bold":true}},{"insert":"bi","attributes":{"bold":true,"italic":true}},)"
     R"({"insert":"i","attributes":{"italic":true}},{"insert":"\n"}])",
     "bbii\n"},
    {"headers",
     R"([{"insert":"One"},{"insert":"\n","attributes":{"header":1}},{"insert":"Two"},)"
     R"({"insert":"\n","attributes":{"header":2}},{"insert":"Three"},{"insert":"\n","attributes":{"header":3}},)"
     R"({"insert":"body\n"}])",
     "One\nTwo\nThree\nbody\n"},
    {"header_with_bold_word",
     R"([{"insert":"A "},{"insert":"bold","attributes":{"bold":true}},{"insert":" title"},)"
     R"({"insert":"\n","attributes":{"header":2}}])",
     "A bold title\n"},
    {"ordered_list",
     R"([{"insert":"first"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"second"},)"
     R"({"insert":"\n","attributes":{"list":"ordered"}}])",
     "first\nsecond\n"},
    {"bullet_list", R"([{"insert":"dot"},{"insert":"\n","attributes":{"list":"bullet"}}])", "dot\n"},
    {"checklist",
     R"([{"insert":"done"},{"insert":"\n","attributes":{"list":"checked"}},{"insert":"todo"},)"
     R"({"insert":"\n","attributes":{"list":"unchecked"}},{"insert":"done too"},)"
     R"({"insert":"\n","attributes":{"list":"checked"}}])",
     "done\ntodo\ndone too\n"},
    {"nested_lists",
     R"([{"insert":"one"},{"insert":"\n","attributes":{"list":"ordered"}},)"
     R"({"insert":"a"},{"insert":"\n","attributes":{"list":"bullet","indent":1}},)"
     R"({"insert":"deep"},{"insert":"\n","attributes":{"list":"ordered","indent":2}},)"
     R"({"insert":"b"},{"insert":"\n","attributes":{"list":"bullet","indent":1}},)"
     R"({"insert":"two"},{"insert":"\n","attributes":{"list":"ordered"}},)"
     R"({"insert":"task"},{"insert":"\n","attributes":{"list":"unchecked","indent":1}},)"
     R"({"insert":"after\nagain"},{"insert":"\n","attributes":{"list":"ordered"}}])",
     "one\na\ndeep\nb\ntwo\ntask\nafter\nagain\n"},
    {"list_kinds_side_by_side",
     R"([{"insert":"o"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"b"},)"
     R"({"insert":"\n","attributes":{"list":"bullet"}},{"insert":"o"},{"insert":"\n","attributes":{"list":"ordered"}}])",
     "o\nb\no\n"},
    {"code_block",
     R"([{"insert":"int x;"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"x++;"},)"
     R"({"insert":"\n","attributes":{"code-block":"cpp"}}])",
     "int x;\nx++;\n"},
    {"blockquote", R"([{"insert":"quoted"},{"insert":"\n","attributes":{"blockquote":true}}])", "quoted\n"},
    {"alignments",
     R"([{"insert":"c"},{"insert":"\n","attributes":{"align":"center"}},{"insert":"r"},)"
     R"({"insert":"\n","attributes":{"align":"right"}},{"insert":"j"},{"insert":"\n","attributes":{"align":"justify"}}])",
     "c\nr\nj\n"},
    {"indent", R"([{"insert":"in"},{"insert":"\n","attributes":{"indent":3}}])", "in\n"},
    {"line_attributes_combined",
     R"([{"insert":"T"},{"insert":"\n","attributes":{"header":2,"align":"center","indent":1}},)"
     R"({"insert":"L"},{"insert":"\n","attributes":{"list":"bullet","align":"right","indent":2}},)"
     R"({"insert":"Q"},{"insert":"\n","attributes":{"blockquote":true,"align":"justify"}}])",
     "T\nL\nQ\n"},
    {"image_mid_line",
     R"([{"insert":"before "},{"insert":{"image":"/no/such/dir/photo.png"}},{"insert":" after\n"}])",
     "before \xEF\xBF\xBC after\n"},
    {"images_side_by_side_and_alone",
     R"([{"insert":{"image":"/a.png"}},{"insert":{"image":"/a.png"}},{"insert":"\n"},)"
     R"({"insert":{"image":"/b.jpg"},"attributes":{"link":"https://example.com"}},{"insert":"\n"}])",
     "\xEF\xBF\xBC\xEF\xBF\xBC\n\xEF\xBF\xBC\n"},
    {"image_in_list",
     R"([{"insert":{"image":"/c.png"}},{"insert":"\n","attributes":{"list":"bullet"}}])", "\xEF\xBF\xBC\n"},
    {"unknown_attributes_and_embeds_are_kept",
     R"([{"insert":"f","attributes":{"bold":"yes","font":"serif"}},{"insert":{"video":"https://v","w":2}},)"
     R"({"insert":"\n","attributes":{"header":9,"direction":"rtl"}}])",
     "f\xEF\xBF\xBC\n"},
    {"inline_attribute_on_line_end_is_kept",
     R"([{"insert":"x\n","attributes":{"bold":true}},{"insert":"y"},{"insert":"\n","attributes":{"italic":true,"header":1}}])",
     "x\ny\n"},
    {"unicode_text",
     "[{\"insert\":\"caf\xC3\xA9 \xF0\x9F\x98\x8A soft\xE2\x80\xA8" "break \xEF\xBF\xBC literal\\n\"}]",
     "caf\xC3\xA9 \xF0\x9F\x98\x8A soft\xE2\x80\xA8" "break \xEF\xBF\xBC literal\n"},
};

// Each instance is reported under its case name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, DeltaRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that a second load replaces the first document entirely and leaves no undo history.
TEST(DeltaRoundTrip, secondLoadReplacesTheFirstAndLeavesNoUndoStep)
{
    QTextDocument document;
    // The first document carries an ordered list, so any list formatting left behind would show up
    // in the saved output.
    loadDelta(document, parseContent(QStringLiteral(R"([{"insert":"old"},{"insert":"\n","attributes":{"list":"ordered"}}])")));
    loadDelta(document, parseContent(QStringLiteral(R"([{"insert":"new\n"}])")));
    // Only the new plain line comes back, with no list attribute carried over from the first load.
    EXPECT_EQ(serializeContent(deltaFromTextDocument(document)).toStdString(), R"([{"insert":"new\n"}])");
    // Loading must not be undoable, so undo cannot bring back the earlier content.
    EXPECT_FALSE(document.isUndoAvailable());
}

} // namespace
} // namespace penwick::richtext
