// The toolbar's operations on a controller: what they store as Delta, what the document shows
// to a QTextEdit, the active states, and the history.

#include "core/error.h"
#include "core/richtext/delta_attributes.h"
#include "core/richtext/entry_content.h"
#include "core/richtext/rich_text_controller.h"

#include <QTextBlock>
#include <QTextList>

#include <gtest/gtest.h>

namespace penwick::richtext {
namespace {

// Comparing the serialized Delta means every check below is against the exact canonical text, with
// equal neighbours merged.
std::string json(const RichTextController& controller) { return serializeContent(controller.delta()).toStdString(); }

// Content goes through parseContent, so tests can open any stored form, including the empty string
// that becomes a single empty line.
std::unique_ptr<RichTextController> open(const char* content)
{
    return std::make_unique<RichTextController>(parseContent(QString::fromUtf8(content)));
}

TEST(RichTextController, togglesAnInlineFormatOnTheSelectionAndBack)
{
    auto c = open(R"([{"insert":"hello world\n"}])");
    // Positions count characters from the start, so 0 to 5 is "hello".
    c->setSelection(0, 5);
    c->toggle(kBold);
    EXPECT_EQ(json(*c), R"([{"insert":"hello","attributes":{"bold":true}},{"insert":" world\n"}])");
    EXPECT_EQ(c->formatAtSelection().value(kBold), Value(true));

    // Half bold: the toggle makes the whole selection bold first.
    c->setSelection(2, 8);
    EXPECT_FALSE(c->formatAtSelection().contains(kBold));
    // Over 2 to 8 only "llo" was bold, so the state is off and this toggle bolds the whole range;
    // it merges with the bold "he" into "hello wo". The next toggle finds all of 2 to 8 bold and
    // removes it, leaving only "he".
    c->toggle(kBold);
    EXPECT_EQ(json(*c), R"([{"insert":"hello wo","attributes":{"bold":true}},{"insert":"rld\n"}])");
    c->toggle(kBold);
    EXPECT_EQ(json(*c), R"([{"insert":"he","attributes":{"bold":true}},{"insert":"llo world\n"}])");
}

TEST(RichTextController, everyToolbarFormatReachesTheStoredDocument)
{
    auto c = open(R"([{"insert":"styled\n"}])");
    c->setSelection(0, 6);
    for (const char* key : {kBold, kItalic, kUnderline, kStrike, kCode})
        c->toggle(key);
    c->format(kColor, "#e60000");
    c->format(kBackground, "#ffff00");
    c->format(kSize, "large");
    c->format(kLink, "https://example.com");
    c->format(kAlign, "center");
    c->format(kHeader, 2);
    // Character attributes sit on the text insert, while the line attributes header and align sit
    // on the "\n" insert that ends the line.
    EXPECT_EQ(json(*c),
              R"([{"insert":"styled","attributes":{"bold":true,"italic":true,"underline":true,"strike":true,)"
              R"("code":true,"color":"#e60000","background":"#ffff00","size":"large","link":"https://example.com"}},)"
              R"({"insert":"\n","attributes":{"header":2,"align":"center"}}])");
    // What a QTextEdit draws follows: a level-2 heading, centred, with a link anchor.
    const QTextBlock block = c->document()->firstBlock();
    EXPECT_EQ(block.blockFormat().headingLevel(), 2);
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat chars = block.begin().fragment().charFormat();
    EXPECT_EQ(chars.anchorHref(), QStringLiteral("https://example.com"));
    EXPECT_TRUE(chars.fontItalic());
    // The stored size "large" is drawn at 20 points.
    EXPECT_EQ(chars.fontPointSize(), 20);

    // clearInlineFormats removes every character attribute at once; line formats are removed one
    // by one by setting an empty Value.
    c->clearInlineFormats();
    c->format(kAlign, Value());
    c->format(kHeader, Value());
    EXPECT_EQ(json(*c), R"([{"insert":"styled\n"}])");
}

TEST(RichTextController, aHeadingLooksBoldButStoresNoBold)
{
    auto c = open(R"([{"insert":"Title\n"}])");
    c->format(kHeader, 1);
    const QTextCharFormat chars = c->document()->firstBlock().begin().fragment().charFormat();
    // The heading's bold weight and 28-point size exist only in the QTextDocument; the Delta keeps
    // just header 1.
    EXPECT_EQ(chars.fontWeight(), QFont::Bold);
    EXPECT_EQ(chars.fontPointSize(), 28);
    EXPECT_EQ(json(*c), R"([{"insert":"Title"},{"insert":"\n","attributes":{"header":1}}])");
    c->format(kHeader, Value());
    // Removing the heading takes the weight property away entirely, so no bold is left behind that
    // could later be read as stored bold.
    EXPECT_FALSE(c->document()->firstBlock().begin().fragment().charFormat().hasProperty(QTextFormat::FontWeight));
}

TEST(RichTextController, withoutSelectionAnInlineFormatAppliesToWhatIsTypedNext)
{
    auto c = open(R"([{"insert":"ab\n"}])");
    // A collapsed caret at 1 sits between "a" and "b"; the toggle has no text to change, so it
    // only sets the typing format that insertText then uses.
    c->setSelection(1, 1);
    c->toggle(kItalic);
    EXPECT_EQ(c->formatAtSelection().value(kItalic), Value(true));
    EXPECT_TRUE(c->typingFormat().fontItalic());
    c->insertText(QStringLiteral("X"));
    EXPECT_EQ(json(*c), R"([{"insert":"a"},{"insert":"X","attributes":{"italic":true}},{"insert":"b\n"}])");
}

TEST(RichTextController, lineFormatsCoverEveryLineTheSelectionTouches)
{
    auto c = open(R"([{"insert":"one\ntwo\nthree\n"}])");
    // From inside "one" to the very start of "three": two lines.
    c->setSelection(1, 8);
    c->format(kBlockquote, true);
    EXPECT_EQ(json(*c), R"([{"insert":"one"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"two"},)"
                        R"({"insert":"\n","attributes":{"blockquote":true}},{"insert":"three\n"}])");
    // A line is a heading, a list, a code block or a quote, one at a time.
    c->format(kHeader, 3);
    EXPECT_EQ(json(*c), R"([{"insert":"one"},{"insert":"\n","attributes":{"header":3}},{"insert":"two"},)"
                        R"({"insert":"\n","attributes":{"header":3}},{"insert":"three\n"}])");
}

TEST(RichTextController, checklistToggleMakesUncheckedItemsAndTicksThemOneByOne)
{
    auto c = open(R"([{"insert":"milk\neggs\n"}])");
    // "milk\n" takes positions 0 to 4, so 0 to 6 reaches into "eggs" and both lines get the
    // checklist.
    c->setSelection(0, 6);
    c->toggleList(kListUnchecked);
    EXPECT_EQ(json(*c), R"([{"insert":"milk"},{"insert":"\n","attributes":{"list":"unchecked"}},{"insert":"eggs"},)"
                        R"({"insert":"\n","attributes":{"list":"unchecked"}}])");
    QTextBlock first = c->document()->firstBlock();
    ASSERT_NE(first.textList(), nullptr);
    // Adjacent checklist lines share one QTextList, so they are drawn as a single list.
    EXPECT_EQ(first.textList(), first.next().textList());
    EXPECT_EQ(first.blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);

    // toggleChecked works from the position alone, with no selection needed, and flips only the
    // item that holds it.
    c->toggleChecked(6);  // in "eggs"
    EXPECT_EQ(json(*c), R"([{"insert":"milk"},{"insert":"\n","attributes":{"list":"unchecked"}},{"insert":"eggs"},)"
                        R"({"insert":"\n","attributes":{"list":"checked"}}])");
    EXPECT_EQ(c->document()->lastBlock().blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);

    // Toggling the checklist again over checked and unchecked items ends the list.
    c->setSelection(0, 9);
    c->toggleList(kListUnchecked);
    EXPECT_EQ(json(*c), R"([{"insert":"milk\neggs\n"}])");
    EXPECT_EQ(c->document()->firstBlock().textList(), nullptr);
}

TEST(RichTextController, indentingAListItemNestsItAndTheOuterListContinues)
{
    auto c = open(R"([{"insert":"a\nb\nc\n"}])");
    // In "a\nb\nc\n" the lines start at 0, 2 and 4, so 0 to 5 covers all three.
    c->setSelection(0, 5);
    c->toggleList(kListOrdered);
    c->setSelection(2, 2);  // in "b"
    c->indent();
    EXPECT_EQ(json(*c), R"([{"insert":"a"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"b"},)"
                        R"({"insert":"\n","attributes":{"list":"ordered","indent":1}},{"insert":"c"},)"
                        R"({"insert":"\n","attributes":{"list":"ordered"}}])");
    const QTextBlock a = c->document()->firstBlock();
    const QTextBlock b = a.next();
    const QTextBlock last = b.next();
    // The nested "b" gets a QTextList of its own while "a" and "c" stay in the outer one, which is
    // why "c" is item 1 and not 2.
    EXPECT_NE(a.textList(), b.textList());
    EXPECT_EQ(a.textList(), last.textList());
    EXPECT_EQ(a.textList()->itemNumber(last), 1);  // shown as "2."
    // Here Delta indent 1 is shown as list indent 2, one more than the stored value.
    EXPECT_EQ(b.textList()->format().indent(), 2);

    c->outdent();
    EXPECT_EQ(a.textList(), c->document()->findBlockByNumber(1).textList());
    // The extra outdents past level zero change nothing, and the stored lines end with no indent
    // attribute at all.
    for (int i = 0; i < 12; ++i)
        c->outdent();
    EXPECT_EQ(json(*c), R"([{"insert":"a"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"b"},)"
                        R"({"insert":"\n","attributes":{"list":"ordered"}},{"insert":"c"},)"
                        R"({"insert":"\n","attributes":{"list":"ordered"}}])");
}

TEST(RichTextController, endingAListLineInTheMiddleSplitsTheList)
{
    auto c = open(R"([{"insert":"a"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"b"},)"
                  R"({"insert":"\n","attributes":{"list":"ordered"}},{"insert":"c"},{"insert":"\n","attributes":{"list":"ordered"}}])");
    // The caret is in "b"; toggling ordered on an ordered line ends the list for that line only.
    c->setSelection(2, 2);
    c->toggleList(kListOrdered);
    const QTextBlock a = c->document()->firstBlock();
    const QTextBlock last = c->document()->lastBlock();
    EXPECT_EQ(a.next().textList(), nullptr);
    ASSERT_NE(last.textList(), nullptr);
    EXPECT_NE(a.textList(), last.textList());
    // "c" is now in a list of its own, so its numbering restarts at item 0.
    EXPECT_EQ(last.textList()->itemNumber(last), 0);  // numbering starts again
}

TEST(RichTextController, insertsAnImageAtTheCaretAndPutsTheCaretAfterIt)
{
    auto c = open(R"([{"insert":"before after\n"}])");
    // The image goes in at the selection's start, 7, and takes one position, so the caret ends at
    // 8 just after it.
    c->setSelection(7, 12);  // "after" selected: the image goes before it, nothing is replaced
    c->insertImage(QStringLiteral("/pictures/cat.png"));
    EXPECT_EQ(c->position(), 8);
    EXPECT_FALSE(c->hasSelection());
    EXPECT_EQ(json(*c), R"([{"insert":"before "},{"insert":{"image":"/pictures/cat.png"}},{"insert":"after\n"}])");
    // The embed appears in plain text as U+FFFC, shown here by its UTF-8 bytes.
    EXPECT_EQ(c->plainText().toStdString(), "before \xEF\xBF\xBC" "after\n");
    c->insertText(QStringLiteral("!"));
    EXPECT_EQ(json(*c), R"([{"insert":"before "},{"insert":{"image":"/pictures/cat.png"}},{"insert":"!after\n"}])");
}

TEST(RichTextController, undoAndRedoStepOverWholeOperations)
{
    auto c = open(R"([{"insert":"one\ntwo\n"}])");
    EXPECT_FALSE(c->canUndo());
    c->setSelection(0, 5);
    c->toggleList(kListBullet);
    c->toggle(kBold);
    const std::string formatted = json(*c);
    // The list and the bold were two operations, so each undo reverses one; this first undo
    // removes only the bold.
    c->undo();
    EXPECT_EQ(json(*c), R"([{"insert":"one"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"two"},)"
                        R"({"insert":"\n","attributes":{"list":"bullet"}}])");
    c->undo();
    EXPECT_EQ(json(*c), R"([{"insert":"one\ntwo\n"}])");
    // Undo restores the QTextDocument too, not only the Delta: the list object is gone.
    EXPECT_EQ(c->document()->firstBlock().textList(), nullptr);
    EXPECT_FALSE(c->canUndo());
    c->redo();
    c->redo();
    EXPECT_EQ(json(*c), formatted);
    EXPECT_FALSE(c->canRedo());
}

TEST(RichTextController, aCodeBlockOfANamedLanguageTogglesOff)
{
    // The code block stores the language "cpp" rather than true, and is drawn in the monospace
    // family.
    auto c = open(R"([{"insert":"x++;"},{"insert":"\n","attributes":{"code-block":"cpp"}}])");
    EXPECT_EQ(c->document()->firstBlock().begin().fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("monospace")});
    // Toggling the code block off works even though the stored value is a language name and not
    // true.
    c->toggle(kCodeBlock);
    EXPECT_EQ(json(*c), R"([{"insert":"x++;\n"}])");
    EXPECT_FALSE(c->document()->firstBlock().begin().fragment().charFormat().hasProperty(QTextFormat::FontFamilies));
}

TEST(RichTextController, anOperationThatChangesNothingAddsNoUndoStep)
{
    auto c = open(R"([{"insert":"x"},{"insert":"\n","attributes":{"header":1}}])");
    // The header is already 1, and unsetting bold on text with no bold changes nothing, so neither
    // call adds an undo step.
    c->format(kHeader, 1);
    c->setSelection(0, 1);
    c->format(kBold, Value());
    EXPECT_FALSE(c->canUndo());
}

TEST(RichTextController, activeStatesAreWhatTheWholeSelectionShares)
{
    auto c = open(R"([{"insert":"ab","attributes":{"bold":true,"color":"#111111"}},{"insert":"c","attributes":{"bold":true}},)"
                  R"({"insert":"\n","attributes":{"list":"bullet"}},{"insert":"d"},{"insert":"\n","attributes":{"list":"bullet","align":"right"}}])");
    c->setSelection(0, 3);
    // Only attributes every selected character shares are active: the color is on "ab" alone and
    // is dropped, while bold and the line's list remain.
    EXPECT_EQ(c->formatAtSelection(), (ValueMap{{"bold", true}, {"list", "bullet"}}));
    c->setSelection(1, 6);
    // From 1 to 6 the selection reaches "d", which is not bold, and only the second line has
    // align, so only the list is shared.
    EXPECT_EQ(c->formatAtSelection(), (ValueMap{{"list", "bullet"}}));
    c->setSelection(1, 1);  // the caret takes the format of the character before it
    EXPECT_EQ(c->formatAtSelection(), (ValueMap{{"bold", true}, {"color", "#111111"}, {"list", "bullet"}}));
}

TEST(RichTextController, refusesAFormatItDoesNotKnow)
{
    auto c = open("");
    // An attribute key the controller does not know throws Error instead of being stored.
    EXPECT_THROW(c->format(QStringLiteral("font"), "serif"), Error);
}

TEST(RichTextController, editsMadeThroughTheDocumentAreSavedLikeToolbarOnes)
{
    auto c = open(R"([{"insert":"item"},{"insert":"\n","attributes":{"list":"checked"}}])");
    // Enter at the end of a list item, as a QTextEdit does it: the new line continues the list.
    QTextCursor typing(c->document());
    typing.movePosition(QTextCursor::End);
    typing.insertBlock();
    typing.insertText(QStringLiteral("next"));
    EXPECT_EQ(json(*c), R"([{"insert":"item"},{"insert":"\n","attributes":{"list":"checked"}},{"insert":"next"},)"
                        R"({"insert":"\n","attributes":{"list":"checked"}}])");
}

} // namespace
} // namespace penwick::richtext
