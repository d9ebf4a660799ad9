/*
 * Drives the metadata bar from its fixture through tag entry and removal, the mood menu, pin and
 * bookmark, the three AI actions against the local HTTP server, image insertion and the
 * attachments panel. A separate test checks ElidedText's three-line cut. The helpers find child
 * widgets by object name or tooltip, and they flush deferred deletes so replaced chips are no
 * longer counted. They also parse the last recorded request to read the text that was sent. AI
 * tests wait up to 15 seconds for the result panel to show text.
 */
#include "ui/metadata/entry_metadata_bar.h"

#include "core/richtext/rich_text_controller.h"
#include "core/storage/json_codec.h"
#include "metadata_bar_fixture.h"
#include "providers/journal_provider.h"
#include "ui/metadata/elided_text.h"
#include "ui/metadata/metadata_chip.h"
#include "ui/theme/material_icons.h"
#include "ui/kit/round_icon_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <functional>

namespace penwick {
namespace {

using test::CannedResponse;
using test::RecordedRequest;
using test::TestHttpServer;

// The exact result text for any AI action when no provider is set.
const QString kNotConfigured = QStringLiteral("AI not configured. Set up a provider in Settings.");
// Tooltips of the three AI buttons; aiBusyShown checks their visibility against the spinner.
const QStringList kAiButtons{"Suggest Tags (AI)", "Summarize (AI)", "Analyze Mood (AI)"};

class EntryMetadataBarTest : public MetadataBarFixture {
protected:
    QLineEdit* tagField() const { return bar->findChild<QLineEdit*>(QStringLiteral("tagField")); }

    void submitTag(const QString& typed)
    {
        // Cleared first so text left from an earlier blank submission does not join the new name;
        // Return submits.
        tagField()->clear();
        QTest::keyClicks(tagField(), typed);
        QTest::keyClick(tagField(), Qt::Key_Return);
    }

    // The chips shown once the loop has turned: replaced chips go, new ones appear.
    QList<metadata::MetadataChip*> chips(const QString& objectName) const
    {
        // Queued work runs first, then posted deferred deletes are delivered, so chips scheduled
        // for deletion are destroyed before findChildren looks.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<metadata::MetadataChip*> shown;
        for (auto* chip : bar->findChildren<metadata::MetadataChip*>(objectName))
            if (chip->isVisible())
                shown << chip;
        return shown;
    }
    QStringList chipTexts(const QString& objectName) const
    {
        QStringList texts;
        for (auto* chip : chips(objectName))
            texts << chip->text();
        return texts;
    }

    // nullopt means the catalogue has no such tag at all, which is different from a count of 0.
    std::optional<int> usageOf(const QString& name)
    {
        for (const Tag& tag : scope.tags().state())
            if (tag.name() == name)
                return static_cast<int>(tag.usageCount());
        return std::nullopt;
    }

    QWidget* resultPanel() const { return bar->findChild<QWidget*>(QStringLiteral("aiResultPanel")); }
    // The result as shown, or none while the panel is closed.
    std::optional<QString> result() const
    {
        // A closed panel counts as no result, whatever text the label still holds.
        if (!resultPanel()->isVisible())
            return std::nullopt;
        return bar->findChild<metadata::ElidedText*>(QStringLiteral("aiResult"))->text();
    }
    void waitForResult()
    {
        // Gives a slow or unreachable server up to 15 seconds before failing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return result().has_value(); }, 15000)) << "no AI result";
    }

    bool aiBusyShown() const
    {
        // The spinner and the AI buttons must never show together or vanish together; the EXPECT
        // flags either case.
        const bool spinner = bar->findChild<QWidget*>(QStringLiteral("aiSpinner"))->isVisible();
        bool anyButton = false;
        for (const QString& tip : kAiButtons)
            anyButton = anyButton || button(tip)->isVisible();
        EXPECT_NE(spinner, anyButton) << "the spinner stands in for the AI buttons";
        return spinner;
    }

    // The user message of the last request.
    QString sentText() const
    {
        // Reads element 1 of the request's messages list and returns its content field as text.
        const Value body = json::parse(server.requests().constLast().body);
        return body.toMap().value(QStringLiteral("messages")).toList().at(1).toMap().value(QStringLiteral("content")).toText();
    }
};

TEST_F(EntryMetadataBarTest, TagFieldAddsTrimmedLowerCaseNamesCountsThemAndChipsRemoveThem)
{
    // harbour starts in the catalogue at usage 1, so adding it to the entry should raise it to 2.
    scope.tags().createTag(QStringLiteral("harbour"));
    scope.tags().incrementUsage(QStringLiteral("harbour"));

    // Trimmed and lower-cased: "  Sea Air  " is stored as "sea air".
    submitTag(QStringLiteral("  Sea Air  "));
    EXPECT_EQ(current().tags(), QStringList{"sea air"});
    EXPECT_EQ(tagField()->text(), QString());
    EXPECT_EQ(usageOf(QStringLiteral("sea air")), 1) << "a new tag ends at 1";

    // "HARBOUR" lower-cases to the known tag, so no new catalogue entry is made.
    submitTag(QStringLiteral("HARBOUR"));
    EXPECT_EQ(current().tags(), (QStringList{"sea air", "harbour"}));
    EXPECT_EQ(usageOf(QStringLiteral("harbour")), 2) << "a known tag gains 1";
    EXPECT_EQ(chipTexts(QStringLiteral("tagChip")), (QStringList{"sea air", "harbour"}));

    // The modification time is kept so the blank submission can be shown not to save the entry.
    const LocalDateTime savedAt = current().modifiedAt();
    submitTag(QStringLiteral("   "));
    EXPECT_EQ(tagField()->text(), QStringLiteral("   ")) << "a blank name keeps the field's text";
    EXPECT_EQ(current().tags(), (QStringList{"sea air", "harbour"}));
    EXPECT_EQ(current().modifiedAt(), savedAt);
    // Still two tags in the catalogue: the blank name created nothing.
    EXPECT_EQ(scope.tags().state().size(), 2);

    metadata::MetadataChip* seaAir = nullptr;
    for (auto* chip : chips(QStringLiteral("tagChip")))
        if (chip->text() == QStringLiteral("sea air"))
            seaAir = chip;
    ASSERT_NE(seaAir, nullptr);
    // The chip's close mark removes the tag from the entry.
    QTest::mouseClick(seaAir->closeMark(), Qt::LeftButton);
    EXPECT_EQ(current().tags(), QStringList{"harbour"});
    EXPECT_EQ(usageOf(QStringLiteral("sea air")), 0) << "a removed tag stays in the catalogue at 0";
    EXPECT_EQ(chipTexts(QStringLiteral("tagChip")), QStringList{"harbour"});
}

TEST_F(EntryMetadataBarTest, MoodMenuListsTheMoodsAndSetsOrClearsTheMood)
{
    auto* mood = button(QStringLiteral("Set mood"));
    EXPECT_EQ(mood->text(), QStringLiteral("😐")) << "no mood shows the neutral face";
    click(QStringLiteral("Set mood"));
    auto* menu = bar->findChild<QMenu*>(QStringLiteral("moodMenu"));
    // Waits up to 2 seconds for the menu to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"😊 great", "🙂 good", "😐 neutral", "😟 bad", "😢 terrible", "Clear mood"}));

    // Index 3 is "😟 bad" in the list checked above.
    menu->actions().at(3)->trigger();
    EXPECT_EQ(current().mood(), EntryMood::bad);
    EXPECT_EQ(mood->text(), QStringLiteral("😟"));

    // The last action is Clear mood, which sets the mood back to none.
    menu->actions().constLast()->trigger();
    EXPECT_EQ(current().mood(), std::nullopt);
    EXPECT_EQ(mood->text(), QStringLiteral("😐"));
    menu->close();
}

TEST_F(EntryMetadataBarTest, PinAndBookmarkToggleAndShowTheirState)
{
    // Tooltip in each state, how to read the flag from an entry, and the colour role while on.
    struct Case {
        QString offTip, onTip;
        std::function<bool(const JournalEntry&)> flag;
        ColorRole onColor;
    };
    const QList<Case> cases{
        {"Pin", "Unpin", [](const JournalEntry& e) { return e.isPinned(); }, ColorRole::accent},
        {"Bookmark", "Remove bookmark", [](const JournalEntry& e) { return e.isBookmarked(); }, ColorRole::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offTip.toStdString());
        auto* off = static_cast<RoundIconButton*>(button(c.offTip));
        EXPECT_EQ(off->colorRole(), ColorRole::textMuted);
        // The off look is an outline, or for the bookmark the border icon.
        EXPECT_TRUE(off->isOutlined() || off->icon() == MaterialIcons::bookmarkBorder);
        click(c.offTip);
        EXPECT_TRUE(c.flag(current()));
        auto* on = static_cast<RoundIconButton*>(button(c.onTip));
        // The pointers match: the button changes its tooltip and look instead of being replaced.
        EXPECT_EQ(on, off) << "the same button, now showing the other state";
        EXPECT_EQ(on->colorRole(), c.onColor);
        EXPECT_FALSE(on->isOutlined());
        click(c.onTip);
        EXPECT_FALSE(c.flag(current()));
        EXPECT_EQ(on->toolTip(), c.offTip);
    }
}

TEST_F(EntryMetadataBarTest, WithoutAProviderEachAiButtonSaysSoAndSendsNothing)
{
    ASSERT_EQ(scope.settings().state().aiProvider(), AiProvider::none);
    // With the provider still none, the endpoint alone must not send anything.
    scope.settings().setAiEndpoint(server.baseUrl() + QStringLiteral("/v1"));  // an endpoint alone is not enough
    for (const QString& tip : kAiButtons) {
        SCOPED_TRACE(tip.toStdString());
        click(tip);
        EXPECT_EQ(result(), kNotConfigured);
        EXPECT_FALSE(aiBusyShown());
        // The close button hides the panel.
        QTest::mouseClick(button(QStringLiteral("Close")), Qt::LeftButton);
        EXPECT_EQ(result(), std::nullopt) << "the close button removes the result";
    }
    // A short wait so that a request, had one been sent, would reach the server before its log is
    // checked.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(EntryMetadataBarTest, EachAiActionShowsItsAnswerItsNoAnswerTextOrTheFailure)
{
    useServer();
    // A 200 answer with no known content: each action falls back to its own no-answer text.
    const QByteArray noContent = "{\"id\": \"x\"}";  // a 200 of no known shape: no answer
    struct Case {
        QString tip;
        CannedResponse response;
        QString shown;
    };
    const QList<Case> cases{
        {"Analyze Mood (AI)", {200, TestHttpServer::openAiBody("reflective")}, "Mood: reflective"},
        {"Analyze Mood (AI)", {200, noContent}, "Could not analyze mood."},
        {"Summarize (AI)", {200, TestHttpServer::openAiBody("A calm walk by the sea.")}, "A calm walk by the sea."},
        {"Summarize (AI)", {200, noContent}, "No summary generated."},
        {"Suggest Tags (AI)", {200, TestHttpServer::openAiBody("Nothing comes to mind.")}, "No tags suggested."},
        {"Suggest Tags (AI)", {200, TestHttpServer::openAiBody("[]")}, "No tags suggested."},
        {"Summarize (AI)", {500, "{\"error\": \"overloaded\"}"}, "Error: AiServiceException: API returned 500"},
        {"Suggest Tags (AI)", {401, "{}"}, "Error: AiServiceException: API returned 401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tip + " -> " + c.shown).toStdString());
        // The response is captured by value, so the responder does not hold a reference to the
        // loop's case.
        server.setResponder([response = c.response](const RecordedRequest&) { return response; });
        // Some text to send: the entry's stored plain text stands in while no document is open.
        scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Walked to the harbour.")}, clock));
        click(c.tip);
        waitForResult();
        EXPECT_EQ(result(), c.shown);
        // The stored plain text is sent exactly as stored.
        EXPECT_EQ(sentText(), QStringLiteral("Walked to the harbour."));
        EXPECT_FALSE(aiBusyShown());
    }
    // After all eight cases, neither mood nor tags have changed, including in the cases that
    // returned an answer.
    EXPECT_EQ(current().mood(), std::nullopt) << "mood analysis changes no mood";
    EXPECT_TRUE(current().tags().isEmpty());
}

TEST_F(EntryMetadataBarTest, ConnectionFailureShowsTheExceptionText)
{
    scope.settings().setAiProvider(AiProvider::custom);
    scope.settings().setAiEndpoint(QStringLiteral("http://127.0.0.1:9"));  // the discard port: nothing listens
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Rain.")}, clock));
    click(QStringLiteral("Analyze Mood (AI)"));
    waitForResult();
    // Only the prefix is checked, since the connection error text that follows depends on the
    // platform.
    EXPECT_TRUE(result()->startsWith(QStringLiteral("Error: AiServiceException: Connection failed: "))) << result()->toStdString();
}

TEST_F(EntryMetadataBarTest, AiActionsSendTheOpenDocumentWithItsUnsavedEdits)
{
    useServer();
    richtext::RichTextController controller;
    controller.insertText(QStringLiteral("Not saved yet."));
    // With a controller set, the bar sends the document's text rather than the entry's stored
    // plain text.
    bar->setController(&controller);
    click(QStringLiteral("Summarize (AI)"));
    waitForResult();
    // The document's plain text ends with a newline, so the sent text has one too.
    EXPECT_EQ(sentText(), QStringLiteral("Not saved yet.\n"));
}

TEST_F(EntryMetadataBarTest, SuggestTagsAddsOnlyTagsTheEntryLacksAndCountsThem)
{
    useServer();
    // harbour is on the entry first, so only two of the three suggestions are new.
    submitTag(QStringLiteral("harbour"));
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Gulls over the harbour.")}, clock));
    // A 300 ms delay keeps the request running long enough to see the spinner.
    server.setDelayMs(300);
    server.setReplyContent(QStringLiteral("Here you go: [\"travel\", \"harbour\", \"Evening Light\"]"));

    click(QStringLiteral("Suggest Tags (AI)"));
    EXPECT_TRUE(aiBusyShown());
    waitForResult();
    EXPECT_FALSE(aiBusyShown());
    EXPECT_EQ(result(), QStringLiteral("Added 2 tags."));
    // Suggested names keep their case, unlike names typed into the tag field.
    EXPECT_EQ(current().tags(), (QStringList{"harbour", "travel", "Evening Light"})) << "suggestions are added as returned";
    // harbour stays at 1: the suggestion the entry already had is not counted again.
    EXPECT_EQ(usageOf(QStringLiteral("harbour")), 1);
    EXPECT_EQ(usageOf(QStringLiteral("travel")), 1);
    EXPECT_EQ(usageOf(QStringLiteral("Evening Light")), 1);
}

TEST_F(EntryMetadataBarTest, SuggestTagsFinishingAfterAnEntrySwitchTagsTheEntryItStartedFor)
{
    useServer();
    const QString startedFor = current().id();
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Gulls.")}, clock));
    server.setDelayMs(300);
    // The name appears twice in the reply but is added once.
    server.setReplyContent(QStringLiteral("[\"gulls\", \"gulls\"]"));
    click(QStringLiteral("Suggest Tags (AI)"));

    // Creating the entry selects it, so the open entry changes before the answer arrives, as the
    // ASSERT confirms.
    const JournalEntry other = scope.entries().createEntry(QStringLiteral("journal-1"), QStringLiteral("Next day"));
    ASSERT_EQ(current().id(), other.id());
    waitForResult();

    EXPECT_EQ(result(), QStringLiteral("Added 1 tags.")) << "the result shows whichever entry is open";
    EXPECT_TRUE(current().tags().isEmpty());
    const auto& listed = scope.entries().state().entries();
    // The first entry is no longer selected, so it is found in the list by its id.
    const auto first = std::find_if(listed.begin(), listed.end(), [&](const JournalEntry& e) { return e.id() == startedFor; });
    ASSERT_NE(first, listed.end());
    EXPECT_EQ(first->tags(), QStringList{"gulls"});
    EXPECT_EQ(usageOf(QStringLiteral("gulls")), 1) << "a name suggested twice is added and counted once";
}

TEST_F(EntryMetadataBarTest, SuggestTagsReachesAnEntryThatLeftTheListAndReportsOneThatWasDeleted)
{
    useServer();
    const QString startedFor = current().id();
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Gulls.")}, clock));
    server.setDelayMs(300);
    server.setReplyContent(QStringLiteral("[\"gulls\"]"));

    // Another journal is opened while the AI thinks: the entry's record still gets the tag.
    click(QStringLiteral("Suggest Tags (AI)"));
    // Loading journal-2 takes the entry out of the list; storedEntry reads its record from
    // storage.
    scope.entries().loadEntries(QStringLiteral("journal-2"));
    waitForResult();
    EXPECT_EQ(result(), QStringLiteral("Added 1 tags."));
    EXPECT_EQ(scope.entries().storedEntry(startedFor)->tags(), QStringList{"gulls"});
    EXPECT_EQ(usageOf(QStringLiteral("gulls")), 1);

    // Its journal is deleted while the AI thinks: nothing comes back, and the bar says why.
    server.setReplyContent(QStringLiteral("[\"harbour\"]"));
    click(QStringLiteral("Suggest Tags (AI)"));
    // Deleting journal-1 removes the entry while the second request is still running.
    scope.journals().deleteJournal(QStringLiteral("journal-1"));
    // The panel still shows the earlier success, so the wait is for a different text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result() && result() != QStringLiteral("Added 1 tags."); }, 15000));
    EXPECT_TRUE(result()->startsWith(QStringLiteral("Error: "))) << result()->toStdString();
    EXPECT_TRUE(result()->contains(QStringLiteral("deleted"))) << result()->toStdString();
    // The entry is gone from storage and harbour was never created in the catalogue.
    EXPECT_FALSE(storage.entriesBox().contains(startedFor));
    EXPECT_EQ(usageOf(QStringLiteral("harbour")), std::nullopt);
}

TEST_F(EntryMetadataBarTest, DestroyingTheBarWhileARequestRunsDropsTheAnswer)
{
    useServer();
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Gulls.")}, clock));
    server.setDelayMs(200);
    server.setReplyContent(QStringLiteral("[\"gulls\"]"));
    click(QStringLiteral("Suggest Tags (AI)"));
    // The bar is destroyed only once the server has the request, so the answer is still in flight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    // feedSelectedEntry checks the bar for null, so later entry changes do not reach a destroyed
    // bar.
    bar.reset();
    // 500 ms is longer than the 200 ms delay, so the answer has come back before the check.
    QTest::qWait(500);
    EXPECT_TRUE(current().tags().isEmpty());
}

TEST_F(EntryMetadataBarTest, InsertImagePutsTheEmbedAtTheCaretAndLeavesAttachmentsAlone)
{
    // The entry carries a PDF so the test can show that inserting an image leaves attachments
    // unchanged.
    const JournalEntry withFiles = openEntryWithAttachments({"/home/me/scan.pdf"});
    richtext::RichTextController controller;
    controller.insertText(QStringLiteral("Hello world"));
    // The caret is at 5, between "Hello" and " world".
    controller.setSelection(5, 5);
    bar->setController(&controller);

    fileChooser->queueAnswer(std::nullopt);  // cancelled: nothing changes
    click(QStringLiteral("Insert image"));
    // A cancelled chooser changes nothing; the trailing newline is the document's own.
    EXPECT_EQ(controller.plainText(), QStringLiteral("Hello world\n"));

    fileChooser->queueAnswer(QStringLiteral("/home/me/pictures/cat.png"));
    click(QStringLiteral("Insert image"));
    EXPECT_EQ(controller.delta().toJson(),
              R"([{"insert":"Hello"},{"insert":{"image":"/home/me/pictures/cat.png"}},{"insert":" world\n"}])");
    // The embed takes one position, so the caret moves from 5 to 6.
    EXPECT_EQ(controller.position(), 6);
    EXPECT_FALSE(controller.hasSelection());
    EXPECT_EQ(current().attachments(), QStringList{"/home/me/scan.pdf"});
    // The bar only edits the controller, so the stored entry's modification time is unchanged.
    EXPECT_EQ(current().modifiedAt(), withFiles.modifiedAt()) << "saving is the editor's business";

    // Without a controller the chooser is still asked, giving three "image" requests, but the
    // delta stays at three ops.
    bar->setController(nullptr);  // no document open: the choice goes nowhere
    fileChooser->queueAnswer(QStringLiteral("/home/me/pictures/dog.png"));
    click(QStringLiteral("Insert image"));
    EXPECT_EQ(fileChooser->asked(), (QStringList{"image", "image", "image"}));
    EXPECT_EQ(controller.delta().ops().size(), 3u);
}

TEST_F(EntryMetadataBarTest, AttachmentsButtonCountsAndOpensThePanel)
{
    // The tooltip carries the count; with none, the badge is 0 and the colour muted.
    auto* attachments = static_cast<RoundIconButton*>(button(QStringLiteral("Attachments (0)")));
    EXPECT_EQ(attachments->badge(), 0);
    EXPECT_EQ(attachments->colorRole(), ColorRole::textMuted);
    auto* panel = bar->findChild<QWidget*>(QStringLiteral("attachmentsPanel"));
    EXPECT_FALSE(panel->isVisible());
    click(QStringLiteral("Attachments (0)"));
    EXPECT_TRUE(panel->isVisible());
    auto* none = bar->findChild<QLabel*>(QStringLiteral("noAttachments"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No attachments"));

    // The helper stores, reloads and selects a new entry, and the fixture hands it to the bar.
    openEntryWithAttachments({"/home/me/trips/harbour map.png", "notes.txt"});
    EXPECT_EQ(attachments->toolTip(), QStringLiteral("Attachments (2)"));
    EXPECT_EQ(attachments->badge(), 2);
    EXPECT_EQ(attachments->colorRole(), ColorRole::accent);
    EXPECT_TRUE(panel->isVisible()) << "the panel stays open across entries";
    // The chips show only the file names, without their directories.
    EXPECT_EQ(chipTexts(QStringLiteral("attachmentChip")), (QStringList{"harbour map.png", "notes.txt"}));

    // The tooltip now reads "Attachments (2)"; clicking again closes the panel.
    click(QStringLiteral("Attachments (2)"));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(EntryMetadataBarTest, ResultStaysAcrossEntrySwitchesAndIsCutToThreeLines)
{
    click(QStringLiteral("Summarize (AI)"));
    ASSERT_EQ(result(), kNotConfigured);
    // Creating and selecting another entry keeps the not-configured result on show.
    scope.entries().createEntry(QStringLiteral("journal-1"), QStringLiteral("Another"));
    EXPECT_EQ(result(), kNotConfigured);

    useServer();
    QString longSummary;
    // 60 repetitions of the sentence run far past three lines at the bar's 900 px width.
    for (int i = 0; i < 60; ++i)
        longSummary += QStringLiteral("The tide came in slowly. ");
    server.setReplyContent(longSummary.trimmed());
    scope.entries().updateEntry(current().copyWith({.plainText = QStringLiteral("Tide.")}, clock));
    click(QStringLiteral("Summarize (AI)"));
    // text() returns the full summary even though the display is cut.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result() == longSummary.trimmed(); }, 15000));
    const QStringList lines = bar->findChild<metadata::ElidedText*>(QStringLiteral("aiResult"))->shownLines();
    ASSERT_EQ(lines.size(), 3);
    // The third shown line ends with the ellipsis.
    EXPECT_TRUE(lines.constLast().endsWith(QStringLiteral("…"))) << lines.constLast().toStdString();
}

} // namespace
} // namespace penwick

namespace penwick {
namespace {

TEST(ElidedTextTest, ShowsAtMostThreeLinesAndMarksWhatIsLeftOut)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // The cases cover trimmed surrounding spaces, a fourth line cut with an ellipsis on the third,
    // and an empty middle line that is kept while a trailing newline adds no line.
    const QList<Case> cases{
        {"  Calm.  ", {"Calm."}},
        {"One.\nTwo.\nThree.", {"One.", "Two.", "Three."}},
        {"One.\nTwo.\nThree.\nFour.", {"One.", "Two.", "Three.\u2026"}},
        {"One.\n\nThree.\n", {"One.", "", "Three."}},
    };
    // Allows three lines within a 400 by 60 area.
    metadata::ElidedText text(3);
    text.resize(400, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        text.setText(c.text);
        EXPECT_EQ(text.shownLines(), c.lines);
        // text() returns the string as set, untrimmed, whatever the display shows.
        EXPECT_EQ(text.text(), c.text);
    }
}

} // namespace
} // namespace penwick
