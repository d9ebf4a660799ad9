/*
 * Tests three pieces of the Markdown export. markdownOf renders parsed rich-text operations as
 * Markdown text. exportAllToMarkdown writes every stored entry into a folder per journal, with
 * front matter. safeFileName turns titles into file names that are unique within a set of names
 * already taken. The formatting table feeds JSON operation lists through richtext::parseContent
 * and compares the exact output. The export test builds a real StorageService in a temporary
 * directory and inspects the files written.
 */
#include "services/markdown_export.h"

#include "core/richtext/entry_content.h"
#include "core/storage/storage_service.h"
#include "models/journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Parses the JSON operation list into entry content first, so these cases also exercise the
// parser.
QString markdownOfOps(const QString& ops) { return markdownOf(richtext::parseContent(ops)); }

// The cases show the rules. Lines become paragraphs separated by a blank line. Inline marks wrap
// their run, with spaces pushed outside the markers. A URL containing spaces goes inside angle
// brackets. Nested list items are indented four spaces. Numbering resumes at 2 after a deeper
// level. A code block keeps "#" and "*" unescaped. Stray Markdown characters in ordinary text are
// escaped, and a document that is a single newline renders as "".
TEST(MarkdownOfTest, EveryFormattingKind)
{
    struct Case {
        const char* name;
        const char* ops;
        const char* markdown;
    };
    const Case cases[] = {
        {"plain lines are paragraphs", R"([{"insert":"One\nTwo\n"}])", "One\n\nTwo\n"},
        {"headings", R"([{"insert":"Title"},{"insert":"\n","attributes":{"header":1}},{"insert":"Sub"},{"insert":"\n","attributes":{"header":3}}])",
         "# Title\n\n### Sub\n"},
        {"bold, italic, strike, code",
         R"([{"insert":"a "},{"insert":"bold","attributes":{"bold":true}},{"insert":" "},{"insert":"it","attributes":{"italic":true}},{"insert":" "},{"insert":"gone","attributes":{"strike":true}},{"insert":" "},{"insert":"x*y","attributes":{"code":true}},{"insert":"\n"}])",
         "a **bold** *it* ~~gone~~ `x*y`\n"},
        {"bold italic keeps spaces outside", R"([{"insert":"both ","attributes":{"bold":true,"italic":true}},{"insert":"after\n"}])",
         "***both*** after\n"},
        {"link", R"([{"insert":"site","attributes":{"link":"https://example.com/a b"}},{"insert":"\n"}])",
         "[site](<https://example.com/a b>)\n"},
        {"bullets with nesting", R"([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"b"},{"insert":"\n","attributes":{"list":"bullet","indent":1}}])",
         "- a\n    - b\n"},
        {"numbered list restarts after a deeper level",
         R"([{"insert":"a"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"a1"},{"insert":"\n","attributes":{"list":"ordered","indent":1}},{"insert":"b"},{"insert":"\n","attributes":{"list":"ordered"}}])",
         "1. a\n    1. a1\n2. b\n"},
        {"checklist", R"([{"insert":"done"},{"insert":"\n","attributes":{"list":"checked"}},{"insert":"todo"},{"insert":"\n","attributes":{"list":"unchecked"}}])",
         "- [x] done\n- [ ] todo\n"},
        {"quote", R"([{"insert":"wise"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"words"},{"insert":"\n","attributes":{"blockquote":true}}])",
         "> wise\n>\n> words\n"},
        {"code block keeps its text raw", R"([{"insert":"int *p;"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"# no heading"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"after\n"}])",
         "```\nint *p;\n# no heading\n```\n\nafter\n"},
        {"image as a link to its file", R"([{"insert":{"image":"/home/me/My Photos/cat.png"}},{"insert":"\n"}])",
         "![image](</home/me/My Photos/cat.png>)\n"},
        {"markdown characters in text are escaped", R"([{"insert":"# not a heading, 2*3 [x]\n1. not a list\n"}])",
         "\\# not a heading, 2\\*3 \\[x\\]\n\n1\\. not a list\n"},
        {"underline and colour keep only their text", R"([{"insert":"under","attributes":{"underline":true,"color":"#ff0000"}},{"insert":"\n"}])",
         "under\n"},
        {"empty document", R"([{"insert":"\n"}])", ""},
    };
    // Each case is labelled with its name, so one failure doesn't hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(markdownOfOps(QString::fromUtf8(c.ops)).toStdString(), c.markdown) << c.name;
}

TEST(MarkdownExportTest, OneFolderPerJournalAndNoNameClashes)
{
    QTemporaryDir tmp;
    StorageService storage(tmp.path());
    storage.init();
    FixedClock clock(LocalDateTime::fromParts(2026, 5, 1, 8));
    // The slash in this title becomes " - " in the folder name "Trips - 2026".
    const Journal journal = Journal::create("Trips / 2026", std::nullopt, std::nullopt, std::nullopt, clock);
    storage.journalsBox().put(journal.id(), journal.toJson());
    const JournalEntry first = JournalEntry::create(journal.id(), "Day one", clock)
                                   .copyWith({.content = R"([{"insert":"Hi"},{"insert":"\n","attributes":{"header":2}}])",
                                              .tags = QStringList{"travel", "sea \"side\""},
                                              .mood = EntryMood::great},
                                             clock);
    // The clock moves 1000 between entries, so the two entries titled "Day one" differ in creation
    // time. The file read below shows the first keeps the plain name and the later one gets "
    // (2)".
    clock.advanceMicroseconds(1000);
    const JournalEntry second = JournalEntry::create(journal.id(), "Day one", clock);
    clock.advanceMicroseconds(1000);
    // Slashes and the colon become dashes and the leading dots are trimmed, so "../etc:passwd"
    // becomes "..-etc-passwd" and then "-etc-passwd.md", inside the journal folder.
    const JournalEntry third = JournalEntry::create(journal.id(), "../etc:passwd", clock);
    // No journal with id "gone" is stored, so this entry goes to the "Unfiled" folder and is still
    // counted among the 4 entries written.
    const JournalEntry orphan = JournalEntry::create("gone", "Lost", clock);
    for (const JournalEntry& entry : {first, second, third, orphan})
        storage.entriesBox().put(entry.id(), entry.toJson());

    const QString out = tmp.filePath("export");
    const MarkdownExportOutcome outcome = exportAllToMarkdown(storage, out);
    EXPECT_EQ(outcome.entriesWritten, 4);
    EXPECT_EQ(exportSummary(outcome), "Exported 4 entries to " + out);

    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"Trips - 2026", "Unfiled"}));
    EXPECT_EQ(QDir(out + "/Trips - 2026").entryList(QDir::Files),
              (QStringList{"-etc-passwd.md", "Day one (2).md", "Day one.md"}));

    // The front matter quotes the title and tags, escapes the inner quotes of "sea \"side\"",
    // writes the date to the millisecond and then the mood. The body starts with the title as a
    // level-1 heading, followed by the content.
    QFile file(out + "/Trips - 2026/Day one.md");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(),
              "---\ntitle: \"Day one\"\ndate: 2026-05-01T08:00:00.000\ntags: [\"travel\", \"sea \\\"side\\\"\"]\n"
              "mood: great\n---\n\n# Day one\n\n## Hi\n");
}

// The taken set is shared across calls, so the order matters. "hidden" claims its name first, and
// "HIDDEN" clashes with it case-insensitively and becomes "HIDDEN (2)". Empty input gives
// "Untitled", and 200 characters are cut to 80.
TEST(SafeFileNameTest, Names)
{
    QSet<QString> taken;
    EXPECT_EQ(safeFileName("a/b\\c:d", taken), "a-b-c-d");
    EXPECT_EQ(safeFileName("  ..hidden.  ", taken), "hidden");
    EXPECT_EQ(safeFileName("", taken), "Untitled");
    EXPECT_EQ(safeFileName("HIDDEN", taken), "HIDDEN (2)") << "names differing in case clash";
    EXPECT_EQ(safeFileName(QString(200, 'x'), taken).size(), 80);
}

} // namespace
} // namespace penwick
