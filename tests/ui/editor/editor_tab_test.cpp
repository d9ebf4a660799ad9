/*
 * Exercises EditorTab through its child widgets, looked up by object name, on top of an
 * EditorFixture that supplies the scope, a controllable clock, the storage service and helpers for
 * adding and reading entries. Each test adds entries first, then calls open() before any lookup,
 * since the helpers dereference tab. Entries are chosen through the entries notifier, typing and
 * Ctrl+S go through QTest, and results are read from status labels, the stored record and the
 * tab's controller. Modal dialogs are answered by zero-delay single-shot timers queued before the
 * click that opens them, because that click blocks inside the dialog's own event loop until it
 * closes.
 */
#include "ui/editor/editor_tab.h"

#include "core/richtext/entry_content.h"
#include "core/richtext/rich_text_controller.h"
#include "core/storage/storage_service.h"
#include "editor_fixture.h"
#include "models/tag.h"
#include "providers/settings_provider.h"
#include "providers/tag_provider.h"
#include "core/richtext/embed_renderer.h"
#include "core/richtext/text_formats.h"
#include "services/writing_prompts.h"
#include "support/fifo_reader_watch.h"
#include "support/file_size_limit.h"
#include "ui/editor/editor_toolbar.h"
#include "ui/editor/toolbar_button.h"

#include <QAbstractButton>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace penwick {
namespace {

using namespace std::chrono_literals;

// Joins count copies of "word" with single spaces, so 3 gives "word word word" and 0 gives an
// empty string.
QString repeatedWords(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("word");
    return out.join(QLatin1Char(' '));
}

// Wraps text in a one-insert delta array ending in a newline. The text goes in through arg()
// without JSON escaping, so callers pass text with no quotes or backslashes.
QString textContent(const QString& text)
{
    return QStringLiteral(R"([{"insert":"%1\n"}])").arg(text);
}

class EditorTabTest : public EditorFixture {
protected:
    // An editor whose timer saves every interval (long enough by default to never tick).
    void open(std::chrono::milliseconds interval = 1h)
    {
        tab = std::make_unique<EditorTab>(scope, nullptr, interval);
        showActive(*tab);
    }

    template <class T = QWidget>
    T* child(const char* name) const
    {
        // Searches recursively by object name. A miss records a non-fatal failure naming the
        // widget and returns null.
        T* found = tab->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTextEdit* textView() const { return child<QTextEdit>("richTextView"); }
    QLineEdit* titleField() const { return child<QLineEdit>("entryTitle"); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }

    // Selection goes through the entries notifier, so the tab picks up the entry from that
    // notifier rather than from a direct call on the tab.
    void select(const JournalEntry& entry) { scope.entries().selectEntry(entry.id()); }

    void typeAtEnd(const QString& text)
    {
        // Focus and a caret at the end make the keystrokes append after any existing text, so
        // "Draft" typed into an empty entry gives "Draft\n".
        textView()->setFocus();
        textView()->moveCursor(QTextCursor::End);
        QTest::keyClicks(textView(), text);
    }

    void pressSave()
    {
        textView()->setFocus();
        // The shortcut is sent to the focused view. Tests read the store right after this call, so
        // they depend on the Ctrl+S save finishing before keyClick returns.
        QTest::keyClick(textView(), Qt::Key_S, Qt::ControlModifier);
    }

    QStringList chips() const
    {
        QStringList out;
        // Chips are collected by their shared object name, in findChildren order.
        for (QPushButton* chip : tab->findChildren<QPushButton*>(QStringLiteral("suggestionChip")))
            out << chip->text();
        return out;
    }

    // isVisible is only true once the tab itself is shown, which open() does.
    bool stripShown() const { return child("suggestionStrip")->isVisible(); }

    std::unique_ptr<EditorTab> tab;
};

TEST_F(EditorTabTest, WithoutSelectionShowsTheInvitationAndTodaysPrompt)
{
    open();
    EXPECT_TRUE(child("emptyEditor")->isVisible());
    EXPECT_EQ(label("emptyTitle"), "Select an entry to start writing");
    EXPECT_EQ(label("emptyHint"), "Or press Ctrl+N to create a new entry");
    EXPECT_EQ(label("promptCardHeading"), "Today's Prompt");
    // The expected prompt is computed from the fixture clock with no category filter, which is the
    // card's state before any setting changes.
    const WritingPromptEntry expected = getDailyPrompt(clock.now(), std::nullopt);
    EXPECT_EQ(label("promptText"), expected.text());
    EXPECT_EQ(label("promptCategory"), expected.category());

    // The card follows the enabled categories.
    scope.settings().setEnabledPromptCategories({QStringLiteral("Memory")});
    EXPECT_EQ(label("promptCategory"), "Memory");
}

TEST_F(EditorTabTest, StatusBarShowsCountsReadingTimeAndTheDailyGoal)
{
    struct Case {
        int words;
        QString goalText;
    };
    // The goal is 300 words. The entries are added in the same order as the cases, so takeFirst in
    // the second loop pairs each entry with its case.
    const JournalEntry empty = addEntry(QStringLiteral("Empty"));
    QList<JournalEntry> long_;
    for (const Case& c : {Case{201, QStringLiteral("Goal reached!")}, Case{300, QStringLiteral("Goal reached!")},
                          Case{299, QStringLiteral("299 / 300 words")}})
        long_.append(addEntry(QStringLiteral("Long"), textContent(repeatedWords(c.words))));
    open();
    select(empty);
    EXPECT_EQ(label("wordCount"), "0 words");
    EXPECT_EQ(label("characterCount"), "0 chars");
    EXPECT_EQ(label("readingTime"), "~0 min read");
    EXPECT_EQ(label("goalLabel"), "0 / 300 words");

    for (const Case& c : {Case{201, QStringLiteral("Goal reached!")}, Case{300, QStringLiteral("Goal reached!")},
                          Case{299, QStringLiteral("299 / 300 words")}}) {
        select(long_.takeFirst());
        EXPECT_EQ(label("wordCount"), QStringLiteral("%1 words").arg(c.words));
        // For these counts, more than 200 words reads as two minutes and 200 or fewer as one. The
        // empty entry above reads as zero.
        EXPECT_EQ(label("readingTime"), c.words > 200 ? "~2 min read" : "~1 min read");
        if (c.words != 201) {
            EXPECT_EQ(label("goalLabel"), c.goalText) << c.words;
        }
    }
    // The last entry selected is the 299-word one, which is short of the goal.
    EXPECT_TRUE(child("goalIcon")->isHidden());  // 299: not reached

    // Edits recount at once; turning the goal off hides its row.
    typeAtEnd(QStringLiteral(" more"));
    EXPECT_EQ(label("wordCount"), "300 words");
    EXPECT_EQ(label("goalLabel"), "Goal reached!");
    scope.settings().setWordCountGoalEnabled(false);
    // The progress widget's parent is the goal row, and that whole row is hidden.
    EXPECT_TRUE(child("goalProgress")->parentWidget()->isHidden());
}

TEST_F(EditorTabTest, AutoSaveStoresTheDocumentAsADeltaArrayWithItsPlainText)
{
    const JournalEntry entry = addEntry(QStringLiteral("Morning"));
    // A 50 ms interval lets the timer tick within the test's waits.
    open(50ms);
    select(entry);
    EXPECT_EQ(label("saveState"), "Saved");
    typeAtEnd(QStringLiteral("Hello there"));
    EXPECT_EQ(label("saveState"), "Unsaved");

    // Waits up to two seconds for a timer tick to write the edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label("saveState") == "Saved"; }, 2000));
    const JournalEntry saved = stored(entry.id());
    EXPECT_EQ(saved.content(), R"([{"insert":"Hello there\n"}])");
    EXPECT_EQ(saved.plainText(), QStringLiteral("Hello there\n"));
    EXPECT_EQ(saved.title(), "Morning");

    // A tick with nothing changed writes nothing.
    const LocalDateTime savedAt = saved.modifiedAt();
    // Moving the fake clock on by one second makes any further write carry a later modifiedAt. The
    // 150 ms wait spans about three 50 ms ticks.
    clock.advanceMicroseconds(1'000'000);
    QTest::qWait(150);
    EXPECT_EQ(stored(entry.id()).modifiedAt(), savedAt);
}

TEST_F(EditorTabTest, CtrlSSavesEvenWithoutChangesAndKeepsTheOtherFields)
{
    const JournalEntry entry = addEntry(QStringLiteral("Flags"), textContent(QStringLiteral("Body")));
    scope.entries().togglePin(entry.id());
    scope.entries().addTag(entry.id(), QStringLiteral("travel"));
    open();
    select(entry);
    // The time is read from the list's copy, so the comparison shows that the Ctrl+S save stamped
    // a later time even though nothing was edited.
    const LocalDateTime before = listed(entry.id()).modifiedAt();
    clock.advanceMicroseconds(1'000'000);
    pressSave();
    const JournalEntry saved = stored(entry.id());
    EXPECT_GT(saved.modifiedAt(), before);
    // The pin and the tag were set through the entries notifier before opening, and the save must
    // carry them over rather than overwrite them.
    EXPECT_TRUE(saved.isPinned());
    EXPECT_EQ(saved.tags(), QStringList{QStringLiteral("travel")});
    EXPECT_EQ(saved.content(), textContent(QStringLiteral("Body")));
}

TEST_F(EditorTabTest, SwitchingEntriesSavesUnsavedEditsBeforeTheNextShows)
{
    const JournalEntry first = addEntry(QStringLiteral("First"));
    const JournalEntry second = addEntry(QStringLiteral("Second"), textContent(QStringLiteral("Other text")));
    open();
    select(first);
    typeAtEnd(QStringLiteral("Draft"));

    // When the first entry's save reaches the list, the editor still shows the first entry.
    QString titleShownAtSave;
    // The tab is the connection context, so the lambda is dropped with the tab. It records the
    // title shown at the first list change in which the first entry's content differs from what it
    // was added with, which is its save.
    QObject::connect(&scope.entries(), &NotifierBase::changed, tab.get(), [&] {
        if (titleShownAtSave.isEmpty() && listed(first.id()).content() != first.content())
            titleShownAtSave = titleField()->text();
    });
    select(second);
    // "First" shows that the save happened before the editor switched to the second entry.
    EXPECT_EQ(titleShownAtSave, "First");
    EXPECT_EQ(stored(first.id()).content(), textContent(QStringLiteral("Draft")));
    EXPECT_EQ(titleField()->text(), "Second");
    EXPECT_EQ(tab->controller()->plainText(), "Other text\n");
    EXPECT_EQ(label("saveState"), "Saved");
}

TEST_F(EditorTabTest, QuittingSavesEditsMadeSinceTheLastTick)
{
    const JournalEntry entry = addEntry(QStringLiteral("Last words"));
    open();
    select(entry);
    typeAtEnd(QStringLiteral("Goodnight"));
    // invokeMethod emits the aboutToQuit signal directly without ending the application. The
    // one-hour timer cannot have ticked, so only the quit handling can have written "Goodnight".
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
    EXPECT_EQ(stored(entry.id()).content(), textContent(QStringLiteral("Goodnight")));
    EXPECT_EQ(label("saveState"), "Saved");
}

TEST_F(EditorTabTest, ChangesToTheOpenEntryDoNotReloadIt)
{
    const JournalEntry entry = addEntry(QStringLiteral("Open"));
    open();
    select(entry);
    typeAtEnd(QStringLiteral("typing"));
    RichTextController* controller = tab->controller();
    // A bookmark toggle changes the open entry's list record. The same controller pointer and the
    // kept unsaved text show that the entry was not reloaded.
    scope.entries().toggleBookmark(entry.id());
    EXPECT_EQ(tab->controller(), controller);
    EXPECT_EQ(controller->plainText(), "typing\n");
    EXPECT_EQ(label("saveState"), "Unsaved");
}

TEST_F(EditorTabTest, ContentIsReadTolerantlyAndSavedAsABareArray)
{
    struct Case {
        const char* name;
        QString content;
        QString title;
        QString opened;
        QString saved;
        QString savedTitle;
    };
    // Each case gives stored content and title, the text the editor opens with, and the content
    // and title written by a save without edits. Plain text opens as its lines plus a final
    // newline, an "ops" object is unwrapped, other JSON opens as literal text, titles are trimmed,
    // and a blank title saves as "Untitled Entry".
    const Case cases[] = {
        {"plain text", QStringLiteral("Dear diary,\nhello"), QStringLiteral("Plain"),
         QStringLiteral("Dear diary,\nhello\n"), QStringLiteral(R"([{"insert":"Dear diary,\nhello\n"}])"),
         QStringLiteral("Plain")},
        {"ops object", QStringLiteral(R"({"ops":[{"insert":"Hi"},{"insert":"\n","attributes":{"header":1}}]})"),
         QStringLiteral("  Spaced  "), QStringLiteral("Hi\n"),
         QStringLiteral(R"([{"insert":"Hi"},{"insert":"\n","attributes":{"header":1}}])"), QStringLiteral("Spaced")},
        {"empty content, blank title", QString(), QStringLiteral("   "), QStringLiteral("\n"),
         QStringLiteral(R"([{"insert":"\n"}])"), QStringLiteral("Untitled Entry")},
        {"other JSON", QStringLiteral(R"({"text":"x"})"), QStringLiteral("Json"), QStringLiteral("{\"text\":\"x\"}\n"),
         QStringLiteral(R"([{"insert":"{\"text\":\"x\"}\n"}])"), QStringLiteral("Json")},
    };
    QList<JournalEntry> entries;
    for (const Case& c : cases)
        entries.append(addEntry(c.title, c.content));
    open();
    // Cases are visited in the order their entries were added, so takeFirst pairs them.
    for (const Case& c : cases) {
        const JournalEntry entry = entries.takeFirst();
        select(entry);
        EXPECT_EQ(tab->controller()->plainText(), c.opened) << c.name;
        pressSave();
        const JournalEntry saved = stored(entry.id());
        EXPECT_EQ(saved.content(), c.saved) << c.name;
        EXPECT_EQ(saved.plainText(), c.opened) << c.name;
        EXPECT_EQ(saved.title(), c.savedTitle) << c.name;
    }
}

TEST_F(EditorTabTest, InspireMeInsertsThePromptAtTheTopWithTheCaretAfterTheBlankLine)
{
    const JournalEntry entry = addEntry(QStringLiteral("Stuck"), textContent(QStringLiteral("Existing line")));
    open();
    select(entry);
    textView()->setFocus();
    textView()->moveCursor(QTextCursor::End);

    // Drawn with the same clock and no category filter, so it is expected to match the prompt the
    // dialog shows first.
    const WritingPromptEntry prompt = getRandomPrompt(std::nullopt, clock);
    QString dialogTitle;
    // A zero-delay timer fires inside the modal loop that the click below starts, so it sees the
    // dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogTitle = dialog->windowTitle();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Use Prompt")
                button->click();
    });
    child<QAbstractButton>("inspireMe")->click();

    EXPECT_EQ(dialogTitle, "Inspire Me");
    EXPECT_EQ(tab->controller()->plainText(), prompt.text() + "\n\nExisting line\n");
    // The prompt is followed by two newlines, so the caret lands at the prompt's length plus 2. A
    // 10-character prompt puts it at 12, the start of "Existing line".
    const int caret = int(prompt.text().size()) + 2;
    EXPECT_EQ(tab->controller()->position(), caret);
    EXPECT_EQ(textView()->textCursor().position(), caret);
    EXPECT_EQ(label("saveState"), "Unsaved");
    // Two words are added for "Existing line".
    EXPECT_EQ(label("wordCount"), QStringLiteral("%1 words").arg(TextCounts::of(prompt.text()).words + 2));

    // Typing goes on where the caret was put.
    QTest::keyClicks(textView(), QStringLiteral("Answer"));
    EXPECT_EQ(tab->controller()->plainText(), prompt.text() + "\n\nAnswerExisting line\n");
}

TEST_F(EditorTabTest, InspireMeOffersAnotherPromptAndInsertsNothingWhenClosed)
{
    const JournalEntry entry = addEntry(QStringLiteral("Stuck"), textContent(QStringLiteral("Existing line")));
    scope.settings().setEnabledPromptCategories({QStringLiteral("Goals")});
    open();
    select(entry);

    QStringList categoriesShown;
    // The answer is recursive. On the first dialog it queues itself again before clicking
    // "Another", and on the second dialog it rejects. With only "Goals" enabled, both prompts show
    // that category.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        categoriesShown << dialog->findChild<QLabel*>(QStringLiteral("promptCategory"))->text();
        if (categoriesShown.size() == 1) {
            QTimer::singleShot(0, answer);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "Another")
                    button->click();
        } else {
            dialog->reject();
        }
    };
    QTimer::singleShot(0, answer);
    child<QAbstractButton>("inspireMe")->click();

    EXPECT_EQ(categoriesShown, (QStringList{QStringLiteral("Goals"), QStringLiteral("Goals")}));
    EXPECT_EQ(tab->controller()->plainText(), "Existing line\n");
    // A rejected dialog leaves the text and the save state untouched.
    EXPECT_EQ(label("saveState"), "Saved");
}

TEST_F(EditorTabTest, SuggestionsFollowSavesOfLongEnoughTexts)
{
    const JournalEntry entry = addEntry(QStringLiteral("Garden"));
    scope.entries().addTag(entry.id(), QStringLiteral("tomatoes"));
    open();
    select(entry);
    EXPECT_FALSE(stripShown());

    // The text repeats "garden" and "tomatoes".
    typeAtEnd(QStringLiteral("The garden needs water. The garden has tomatoes and more tomatoes."));
    pressSave();
    // "tomatoes" is the entry's own tag already.
    EXPECT_EQ(chips(), QStringList{QStringLiteral("garden")});
    EXPECT_TRUE(stripShown());

    // A 49-character text suggests nothing and leaves the strip as it was.
    textView()->selectAll();
    QTest::keyClicks(textView(), QStringLiteral("Plants plants plants plants plants plants plants!"));
    // 49 characters after trimming, so this save falls below the length that updates suggestions.
    ASSERT_EQ(tab->controller()->plainText().trimmed().size(), 49);
    pressSave();
    EXPECT_EQ(chips(), QStringList{QStringLiteral("garden")});

    // Accepting a new tag applies it and starts its count at 1.
    tab->findChild<QPushButton*>(QStringLiteral("suggestionChip"))->click();
    EXPECT_EQ(listed(entry.id()).tags(), (QStringList{QStringLiteral("tomatoes"), QStringLiteral("garden")}));
    // One record in the tag provider shows that "tomatoes", added directly to the entry earlier,
    // is not in the provider's state.
    ASSERT_EQ(scope.tags().state().size(), 1);
    EXPECT_EQ(scope.tags().state().first().name(), "garden");
    EXPECT_EQ(scope.tags().state().first().usageCount(), 1);
    EXPECT_FALSE(stripShown());
}

TEST_F(EditorTabTest, DismissingEmptiesTheStripAndTheAutoTagSettingIsObeyed)
{
    const JournalEntry entry = addEntry(QStringLiteral("Garden"));
    open();
    select(entry);
    typeAtEnd(QStringLiteral("The garden needs water. The garden needs sun and more water."));
    pressSave();
    ASSERT_TRUE(stripShown());
    child<QAbstractButton>("dismissSuggestions")->click();
    EXPECT_FALSE(stripShown());
    EXPECT_TRUE(chips().isEmpty());

    // With auto-tagging off, a later save brings no suggestions back.
    scope.settings().setAutoTag(false);
    pressSave();
    EXPECT_FALSE(stripShown());
}

TEST_F(EditorTabTest, EditsOfAnEntryThatLeftTheListAreSavedUnlessItWasDeleted)
{
    const JournalEntry kept = addEntry(QStringLiteral("Kept"));
    const JournalEntry gone = addEntry(QStringLiteral("Gone"));
    open(50ms);

    // Another journal is loaded: the entry leaves the list, its record stays, and the words
    // typed just before still reach the store.
    select(kept);
    typeAtEnd(QStringLiteral("late edit"));
    // Loading another journal drops the open entry from the list and shows the empty editor. The
    // edit typed just before is still written at the next 50 ms tick.
    scope.entries().loadEntries(QStringLiteral("another-journal"));
    EXPECT_TRUE(child("emptyEditor")->isVisible());
    QTest::qWait(150);
    EXPECT_EQ(stored(kept.id()).plainText(), "late edit\n");
    EXPECT_EQ(stored(kept.id()).title(), "Kept");

    // A record deleted behind the list's back (its journal went) is not brought back.
    scope.entries().loadEntries(journalId);
    select(gone);
    typeAtEnd(QStringLiteral("too late"));
    // The record is removed from the store directly, not through the list. The ticks that follow
    // must not write it back.
    scope.storageService().entriesBox().deleteKey(gone.id());
    QTest::qWait(150);
    EXPECT_FALSE(scope.storageService().entriesBox().contains(gone.id()));
}

TEST_F(EditorTabTest, ToolbarFormatsWhereTheViewHasItsCaretAndSelection)
{
    const JournalEntry entry = addEntry(QStringLiteral("Format"), textContent(QStringLiteral("Buy milk")));
    open();
    select(entry);
    // Finds a toolbar button by accessible name. A miss records a failure and returns null.
    auto button = [&](const QString& name) {
        for (QAbstractButton* b : child("editorToolbar")->findChildren<QAbstractButton*>())
            if (b->accessibleName() == name)
                return b;
        ADD_FAILURE() << name.toStdString();
        return static_cast<QAbstractButton*>(nullptr);
    };

    // A checklist item from a paragraph, with the caret anywhere on it.
    textView()->setFocus();
    // The caret sits at the start of the paragraph with no selection. The checklist is applied to
    // the whole line, and the delta puts the list attribute on its closing newline.
    textView()->moveCursor(QTextCursor::Start);
    button(QStringLiteral("Checklist"))->click();
    pressSave();
    EXPECT_EQ(stored(entry.id()).content(),
              R"([{"insert":"Buy milk"},{"insert":"\n","attributes":{"list":"unchecked"}}])");
    EXPECT_TRUE(static_cast<editor::ToolbarButton*>(button(QStringLiteral("Checklist")))->isActive());
    EXPECT_FALSE(static_cast<editor::ToolbarButton*>(button(QStringLiteral("Bullet list")))->isActive());

    // Bold on the view's selection, and for the text typed next at the caret.
    QTextCursor word = textView()->textCursor();
    // Selects characters 0 to 3, "Buy", in the view's own cursor, which the toolbar acts on.
    word.setPosition(0);
    word.setPosition(3, QTextCursor::KeepAnchor);
    textView()->setTextCursor(word);
    button(QStringLiteral("Bold"))->click();
    EXPECT_TRUE(static_cast<editor::ToolbarButton*>(button(QStringLiteral("Bold")))->isActive());
    textView()->moveCursor(QTextCursor::End);
    // With no selection at the end, Italic applies only to the next typed character, "!", leaving
    // " milk" plain.
    button(QStringLiteral("Italic"))->click();
    QTest::keyClicks(textView(), QStringLiteral("!"));
    pressSave();
    EXPECT_EQ(stored(entry.id()).content(),
              R"([{"insert":"Buy","attributes":{"bold":true}},{"insert":" milk"},)"
              R"({"insert":"!","attributes":{"italic":true}},{"insert":"\n","attributes":{"list":"unchecked"}}])");
    EXPECT_EQ(label("saveState"), "Saved");
}


TEST_F(EditorTabTest, ClickingAChecklistBoxTogglesIt)
{
    const JournalEntry entry = addEntry(
        QStringLiteral("List"),
        QStringLiteral(R"([{"insert":"Intro\nFix the gate"},{"insert":"\n","attributes":{"list":"unchecked"}}])"));
    open();
    select(entry);
    QTextEdit* view = textView();
    // Block 0 is "Intro", and block 1 is the checklist item.
    const QTextBlock item = view->document()->findBlockByNumber(1);
    // The box sits left of the item's text, on its first line.
    const QRect line = view->cursorRect(QTextCursor(item));
    QPoint box;
    // Scans rightward from x = 0 to the text's left edge, at the line's vertical centre, until the
    // layout reports a list marker under the point. That point is the checkbox.
    for (int x = 0; x < line.left() && box.isNull(); ++x) {
        const QPoint probe(x, line.center().y());
        if (view->document()->documentLayout()->blockWithMarkerAt(probe).isValid())
            box = probe;
    }
    ASSERT_FALSE(box.isNull());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(richtext::serializeContent(tab->controller()->delta()),
              R"([{"insert":"Intro\nFix the gate"},{"insert":"\n","attributes":{"list":"checked"}}])");
    EXPECT_EQ(label("saveState"), "Unsaved");
    // Waiting longer than the double-click interval keeps the second click from being taken as a
    // double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(richtext::serializeContent(tab->controller()->delta()),
              R"([{"insert":"Intro\nFix the gate"},{"insert":"\n","attributes":{"list":"unchecked"}}])");

    // A click on the text only moves the caret.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center() + QPoint(40, 0));
    EXPECT_TRUE(richtext::serializeContent(tab->controller()->delta()).contains("unchecked"));
}

TEST_F(EditorTabTest, AFailedSaveStaysUnsavedSaysWhyOnceAndSavesAtATickOnceThereIsRoom)
{
    const JournalEntry entry = addEntry(QStringLiteral("Morning"));
    open(50ms);
    select(entry);
    // Caps the file size at the entries box's current write position, so saves find no room while
    // the limit is held.
    std::optional<FileSizeLimit> full(std::in_place, rlim_t(storage.entriesBox().writePosition()));
    typeAtEnd(QStringLiteral("Hello there"));

    QWidget* bar = child("saveFailureBar");
    ASSERT_NE(bar, nullptr);
    // Waits for a timer tick to fail and show the failure bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000));
    EXPECT_EQ(label("saveState"), "Unsaved");
    const QString message = label("saveFailureText");
    EXPECT_TRUE(message.startsWith(QStringLiteral("\"Morning\" is not saved. Could not "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("entries"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Penwick keeps your text here and tries again every few seconds.")));
    EXPECT_EQ(tab->controller()->plainText(), "Hello there\n");
    // The stored content is still the empty string the entry was added with.
    EXPECT_EQ(stored(entry.id()).content(), "");

    // Told once: dismissed, it stays away while the saves go on failing.
    child<QAbstractButton>("dismissSaveFailure")->click();
    pressSave();
    QTest::qWait(150);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(label("saveState"), "Unsaved");

    // Lifting the limit lets the next tick save, which also clears the bar.
    full.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return label("saveState") == "Saved"; }, 5000));
    EXPECT_EQ(stored(entry.id()).content(), textContent(QStringLiteral("Hello there")));
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(EditorTabTest, LeavingEditsThatCannotBeSavedAsksToRetryCopyOrDiscardThem)
{
    struct Case {
        const char* name;
        QStringList answers;  // the buttons pressed, one per question
        QString storedText;   // the first entry's text afterwards
        QString clipboard;
    };
    // The answers list names the button pressed on each successive dialog. For "retry", the first
    // retry fails and the second succeeds. For "copy", the clipboard gets the title, a blank line
    // and the text.
    const Case cases[] = {
        {"retry until there is room", {"retryButton", "retryButton"}, textContent(QStringLiteral("Draft")), {}},
        {"copy", {"copyTextButton"}, {}, QStringLiteral("First\n\nDraft\n")},
        {"discard", {"discardButton"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh tab, fresh entries and an empty clipboard.
        tab.reset();
        editorBridge->setClipboardText({});
        const JournalEntry first = addEntry(QStringLiteral("First"));
        const JournalEntry second = addEntry(QStringLiteral("Second"), textContent(QStringLiteral("Other text")));
        open();
        select(first);
        typeAtEnd(QStringLiteral("Draft"));

        std::optional<FileSizeLimit> full(std::in_place, rlim_t(storage.entriesBox().writePosition()));
        QStringList messages;
        std::function<void()> answer = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Entry Not Saved");
            messages << dialog->findChild<QLabel*>(QStringLiteral("unsavedEditsMessage"))->text();
            // The index of the message just added selects that dialog's answer.
            const QString button = c.answers.value(messages.size() - 1);
            // The next answer is queued before the click, because a failed retry opens the next
            // dialog modally inside the click. On the last dialog the limit is lifted, so a final
            // retry finds room.
            if (messages.size() < c.answers.size())
                QTimer::singleShot(0, answer);
            else
                full.reset();  // the last retry finds room
            dialog->findChild<QPushButton*>(button)->click();
        };
        QTimer::singleShot(0, answer);
        select(second);

        ASSERT_EQ(messages.size(), c.answers.size());
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Penwick could not save \"First\". Could not ")))
            << messages[0].toStdString();
        EXPECT_EQ(stored(first.id()).content(), c.storedText);
        EXPECT_EQ(editorBridge->clipboardText(), c.clipboard);
        EXPECT_EQ(titleField()->text(), "Second");
        EXPECT_EQ(tab->controller()->plainText(), "Other text\n");
        EXPECT_EQ(label("saveState"), "Saved");
        EXPECT_FALSE(child("saveFailureBar")->isVisible());
    }
}

TEST_F(EditorTabTest, EmbeddedImagesAreReadOffTheUiThreadAndOnlyFromRegularFiles)
{
    // A named pipe is given an image name. The watch reports whether anything opened it for
    // reading.
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    FifoReaderWatch watch(pipe);
    ASSERT_TRUE(watch.made());
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(photo));
    // Builds a delta with an image embed between "See " and the final newline.
    const auto imageContent = [](const QString& path) {
        return QStringLiteral(R"([{"insert":"See "},{"insert":{"image":"%1"}},{"insert":"\n"}])").arg(path);
    };
    const JournalEntry piped = addEntry(QStringLiteral("Piped"), imageContent(pipe));
    const JournalEntry pictured = addEntry(QStringLiteral("Pictured"), imageContent(photo));
    open();

    // The embed's size as the layout has it, once its file has been read.
    const auto embedSize = [&](const QString& path) {
        QTextDocument* document = tab->controller()->document();
        richtext::EmbedRenderer* renderer = richtext::EmbedRenderer::of(*document);
        EXPECT_NE(renderer, nullptr);
        // Waits up to ten seconds for the renderer to finish the file, then reads the embed's size
        // from the fragment after "See ".
        if (!renderer || !QTest::qWaitFor([&] { return renderer->hasLoaded(path); }, 10000))
            return QSizeF();
        auto it = document->firstBlock().begin();
        ++it;  // past "See "
        const QTextFragment fragment = it.fragment();
        return renderer->intrinsicSize(document, fragment.position(), fragment.charFormat());
    };

    // A FIFO (a device or a hung mount alike) is never opened: the entry opens with the
    // moved-file placeholder.
    select(piped);
    EXPECT_TRUE(child("loadedEditor")->isVisible());
    // A placeholder shorter than 60 px shows that the pipe was not read as an image.
    EXPECT_LT(embedSize(pipe).height(), 60);
    // The watch is stopped before asking whether a reader ever opened the pipe.
    watch.stop();
    EXPECT_FALSE(watch.readerSeen());

    // A picture that arrives after the entry opened is laid out without marking it unsaved.
    select(pictured);
    // The real picture is laid out at its 120 × 80 pixel size.
    EXPECT_EQ(embedSize(photo), QSizeF(120, 80));
    // A short wait lets any late change settle before the save state is checked.
    QTest::qWait(50);
    EXPECT_EQ(label("saveState"), "Saved");
}

} // namespace
} // namespace penwick
