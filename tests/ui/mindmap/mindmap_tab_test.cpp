/*
 * Drives MindmapTab end to end over real stores: journals are created through the provider, while
 * entries and backlinks are written straight into the storage boxes. The tab is then shown in a
 * window of its own. The tests check the counts label, the tag and journal filter menus, the empty
 * note, and the layout frame clock, which runs only while the tab is shown and stops after 301
 * steps. They also check hit testing after zoom and pan, wheel and keyboard zoom limits, and
 * opening an entry in the editor. Helpers step the layout by hand through stepFrame, so no test
 * waits on a timer.
 */
#include "ui/mindmap/mindmap_tab.h"

#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/selected_tab_provider.h"
#include "ui/kit/flat_button.h"
#include "ui/mindmap/mindmap_canvas.h"
#include "ui/shell/shell_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

#include <memory>

namespace penwick {
namespace {

// The mindmap tab over real stores, shown in a window of its own.
class MindmapTabTest : public ShellFixture {
protected:
    QString addJournal(const QString& title, const std::optional<QString>& color = std::nullopt)
    {
        // Only the new journal's id is kept. Description and the last argument are left empty, and
        // the colour is passed through.
        return scope.journals().createJournal(title, std::nullopt, color, std::nullopt).id();
    }

    JournalEntry addEntry(const QString& journalId, const QString& title, const QStringList& tags = {})
    {
        // The entry is put into the box directly rather than through the entry provider. The
        // hidden-tab test therefore calls loadEntries after adding one to make it visible.
        JournalEntry entry = JournalEntry::create(journalId, title, clock).copyWith({.tags = tags}, clock);
        storage.entriesBox().put(entry.id(), Value(entry.toJson()));
        return entry;
    }

    void addLink(const JournalEntry& from, const JournalEntry& to)
    {
        // Written straight to the backlinks box. The first test shows that an exact duplicate pair
        // yields no second edge, while the reverse direction counts as its own link.
        const Backlink link = Backlink::create(from.id(), to.id(), std::nullopt, false, clock);
        storage.backlinksBox().put(link.id(), Value(link.toJson()));
    }

    void show()
    {
        // Each call replaces the window; the tab is owned by the window through its Qt parent.
        // With no layout, the tab is sized to the window by hand after showing.
        window = std::make_unique<QWidget>();
        tab = new MindmapTab(scope, window.get());
        showActive(*window);
        tab->setGeometry(0, 0, window->width(), window->height());
    }

    // Runs the layout to rest, so nodes stay where they are.
    void settle()
    {
        // Allows at most 400 frames, enough for the 301-step run. The assertion fails the test if
        // the layout is still moving by then.
        for (int frame = 0; frame < 400 && tab->frameClockRunning(); ++frame)
            tab->stepFrame();
        ASSERT_FALSE(tab->frameClockRunning());
    }

    QStringList menuTexts(const char* name) const
    {
        QStringList texts;
        // The menu is looked up by object name and must exist, since the result is dereferenced
        // unchecked.
        for (QAction* action : tab->findChild<QMenu*>(QString::fromLatin1(name))->actions())
            texts.append(action->text());
        return texts;
    }

    void choose(const char* menu, const QString& text)
    {
        for (QAction* action : tab->findChild<QMenu*>(QString::fromLatin1(menu))->actions()) {
            // Triggers only the first action with that exact text. FAIL ends just this helper, so
            // the caller carries on.
            if (action->text() == text)
                return action->trigger();
        }
        FAIL() << "no item " << text.toStdString();
    }

    QString counts() const { return tab->findChild<QLabel*>(QStringLiteral("mindmapCounts"))->text(); }
    bool showsEmptyNote() const { return tab->findChild<QWidget*>(QStringLiteral("mindmapEmpty"))->isVisible(); }
    MindmapCanvas* canvas() const { return tab->canvas(); }
    // Maps the node's layout position through the canvas's current zoom and pan, so synthetic
    // mouse events land on the node wherever the view is.
    QPoint at(qsizetype node) const { return canvas()->toWidget(tab->scene().layout().nodes()[node].position).toPoint(); }

    std::unique_ptr<QWidget> window;
    MindmapTab* tab = nullptr;
};

TEST_F(MindmapTabTest, CountsNodesAndLinksAndTheMenusFilter)
{
    const QString work = addJournal(QStringLiteral("Work"));
    const QString home = addJournal(QStringLiteral("Home"));
    QList<JournalEntry> entries;
    for (int i = 0; i < 10; ++i)
        entries.append(addEntry(work, QStringLiteral("Work %1").arg(i), {QStringLiteral("b")}));
    entries.append(addEntry(home, QStringLiteral("Home 1"), {QStringLiteral("a"), QStringLiteral("Z")}));
    entries.append(addEntry(home, QStringLiteral("Home 2"), {QStringLiteral("B")}));
    for (int i = 0; i < 4; ++i)
        addLink(entries[i], entries[i + 1]);
    addLink(entries[1], entries[0]);
    addLink(entries[0], entries[1]);  // the same pair again: no second edge
    show();

    EXPECT_EQ(counts(), "12 entries, 5 links");
    EXPECT_TRUE(tab->frameClockRunning());
    // Tags from every journal, deduplicated but case-sensitive, with "All" first. Ordering puts
    // the uppercase B and Z before the lowercase a and b.
    EXPECT_EQ(menuTexts("tagMenu"), (QStringList{"All", "B", "Z", "a", "b"}));
    EXPECT_EQ(menuTexts("journalMenu"), (QStringList{"All", "Home", "Work"}));

    choose("journalMenu", QStringLiteral("Home"));
    // Home's two entries share no links; all five links join Work entries 0 to 4.
    EXPECT_EQ(counts(), "2 entries, 0 links");
    EXPECT_EQ(tab->findChild<FlatButton*>(QStringLiteral("journalFilter"))->text(), "Home");
    // A tag of the other journal is still offered; choosing it shows nothing.
    choose("tagMenu", QStringLiteral("b"));
    EXPECT_EQ(counts(), "0 entries, 0 links");
    EXPECT_TRUE(showsEmptyNote());
    EXPECT_EQ(menuTexts("tagMenu"), (QStringList{"All", "B", "Z", "a", "b"}));

    choose("journalMenu", QStringLiteral("All"));
    // The tag filter "b" is still in force, so all ten Work entries show along with their five
    // links.
    EXPECT_EQ(counts(), "10 entries, 5 links");
    EXPECT_FALSE(showsEmptyNote());
    // A filter change restarts the layout, which zeroes the step counter.
    EXPECT_EQ(tab->scene().layout().stepCount(), 0);
}

TEST_F(MindmapTabTest, WithoutEntriesShowsTheNoteAndOnlyAll)
{
    addJournal(QStringLiteral("Empty"));
    show();
    EXPECT_EQ(counts(), "0 entries, 0 links");
    EXPECT_TRUE(showsEmptyNote());
    EXPECT_EQ(menuTexts("tagMenu"), QStringList{"All"});
    // With nothing to lay out, the frame clock is never started.
    EXPECT_FALSE(tab->frameClockRunning());
    for (const char* text : {"No entries to display", "Create entries and backlinks to see the mindmap.",
                             "Use [[Entry Title]] in your entries to create links."}) {
        bool found = false;
        for (const QLabel* label : tab->findChildren<QLabel*>())
            found = found || (label->text() == text && label->isVisible());
        EXPECT_TRUE(found) << text;
    }
}

TEST_F(MindmapTabTest, ReadsAndLaysOutOnlyWhileShownAndStopsAfter301Steps)
{
    const QString journal = addJournal(QStringLiteral("J"));
    addEntry(journal, QStringLiteral("First"));
    window = std::make_unique<QWidget>();
    tab = new MindmapTab(scope, window.get());
    // Hidden before the window is shown, so the scene never reads the stores until the tab itself
    // is shown.
    tab->hide();
    showActive(*window);
    EXPECT_FALSE(tab->scene().hasEntries());

    tab->show();
    EXPECT_EQ(counts(), "1 entries, 0 links");
    ASSERT_TRUE(tab->frameClockRunning());
    tab->hide();
    EXPECT_FALSE(tab->frameClockRunning());
    addEntry(journal, QStringLiteral("Second"));
    // Reloads the provider, but the hidden tab must not pick it up until it is shown again.
    scope.entries().loadEntries(journal);
    QApplication::processEvents();
    EXPECT_EQ(counts(), "1 entries, 0 links");  // not read while hidden

    tab->show();
    EXPECT_EQ(counts(), "2 entries, 0 links");
    EXPECT_TRUE(tab->frameClockRunning());
    int frames = 0;
    while (tab->frameClockRunning() && frames < 400) {
        tab->stepFrame();
        ++frames;
    }
    EXPECT_FALSE(tab->frameClockRunning());
    // The clock stops by itself after exactly 301 layout steps.
    EXPECT_EQ(tab->scene().layout().stepCount(), 301);
}

TEST_F(MindmapTabTest, HoverTapAndDragHitTheNodeUnderThePointerAfterZoomAndPan)
{
    const QString journal = addJournal(QStringLiteral("J"));
    const JournalEntry a = addEntry(journal, QStringLiteral("A"));
    const JournalEntry b = addEntry(journal, QStringLiteral("B"));
    addLink(a, b);
    show();
    settle();
    // Zooms by 1.7 around a widget point, so the node positions in widget space no longer match
    // the unzoomed layout.
    canvas()->zoomAround(QPointF(100, 80), 1.7);
    // Pan by dragging empty canvas.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(canvas(), QPoint(30, 45));
    QTest::mouseMove(canvas(), QPoint(45, 65));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(45, 65));
    EXPECT_NE(canvas()->pan(), QPointF());
    // Node order in the layout is not assumed; B's index is found by id.
    const qsizetype nodeB = tab->scene().layout().nodes()[1].id == b.id() ? 1 : 0;

    QTest::mouseMove(canvas(), at(nodeB));
    EXPECT_EQ(canvas()->hoveredId(), b.id());
    EXPECT_EQ(canvas()->cursor().shape(), Qt::PointingHandCursor);
    // The bottom-right corner is taken to be empty, which clears the hover and restores the arrow
    // cursor.
    QTest::mouseMove(canvas(), QPoint(canvas()->width() - 2, canvas()->height() - 2));
    EXPECT_EQ(canvas()->hoveredId(), std::nullopt);
    EXPECT_EQ(canvas()->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(nodeB));
    EXPECT_EQ(canvas()->selectedId(), b.id());
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(canvas()->width() - 2, canvas()->height() - 2));
    EXPECT_EQ(canvas()->selectedId(), std::nullopt);

    // Drag B and hold it: it stays under the pointer while the layout runs.
    const QPoint grab = at(nodeB);
    const QPoint drop = grab + QPoint(60, 40);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, grab);
    // An intermediate move comes before the drop point. Moving starts the layout again, which the
    // clock check then confirms.
    QTest::mouseMove(canvas(), grab + QPoint(20, 10));
    QTest::mouseMove(canvas(), drop);
    EXPECT_TRUE(tab->frameClockRunning());
    for (int i = 0; i < 5; ++i)
        tab->stepFrame();
    const QPointF held = tab->scene().layout().nodes()[nodeB].position;
    // While held, the dragged node is pinned to the pointer exactly even as the layout steps
    // around it.
    EXPECT_NEAR(canvas()->toWidget(held).x(), drop.x(), 1e-6);
    EXPECT_NEAR(canvas()->toWidget(held).y(), drop.y(), 1e-6);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, drop);
    EXPECT_EQ(tab->scene().layout().draggedNode(), std::nullopt);
    EXPECT_EQ(canvas()->selectedId(), std::nullopt);  // a drag is no tap

    // Reset view: no zoom, no pan, the counter back to 0.
    settle();
    tab->findChild<FlatButton*>(QStringLiteral("resetView"))->click();
    EXPECT_EQ(canvas()->zoom(), 1.0);
    EXPECT_EQ(canvas()->pan(), QPointF());
    EXPECT_EQ(tab->scene().layout().stepCount(), 0);
}

TEST_F(MindmapTabTest, WheelZoomKeepsThePointAndStaysWithinLimits)
{
    const QString journal = addJournal(QStringLiteral("J"));
    addEntry(journal, QStringLiteral("A"));
    show();
    const QPointF pointer(200, 150);
    const QPointF content = canvas()->toContent(pointer);
    for (int i = 0; i < 30; ++i) {
        // Each event is one 120-unit notch upward, and thirty of them push past the limit so the
        // zoom must clamp at kMaxZoom. The content point under the pointer must stay under it
        // throughout.
        QWheelEvent wheel(pointer, canvas()->mapToGlobal(pointer), {}, QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &wheel);
    }
    EXPECT_DOUBLE_EQ(canvas()->zoom(), MindmapCanvas::kMaxZoom);
    EXPECT_NEAR(canvas()->toWidget(content).x(), pointer.x(), 1e-9);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(canvas(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas()->zoom(), MindmapCanvas::kMinZoom);
}

TEST_F(MindmapTabTest, DoubleClickOrEnterOpensTheEntryInTheEditor)
{
    const QString work = addJournal(QStringLiteral("Work"));
    const QString home = addJournal(QStringLiteral("Home"));
    const JournalEntry first = addEntry(work, QStringLiteral("First"));
    const JournalEntry second = addEntry(home, QStringLiteral("Second"));
    // Starting on the mindmap tab makes the switch to the editor tab observable.
    scope.selectedTab().select(SelectedTabNotifier::kMindmapTab);
    show();
    settle();
    const auto indexOf = [&](const JournalEntry& entry) {
        return tab->scene().layout().nodes()[0].id == entry.id() ? 0 : 1;
    };

    // A double click opens the node's entry. That switches to the editor, selects the entry's
    // journal (Home here) and selects the entry itself.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, at(indexOf(second)));
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(scope.journals().state().selectedJournalId(), home);
    EXPECT_EQ(scope.entries().state().selectedEntryId(), second.id());

    scope.selectedTab().select(SelectedTabNotifier::kMindmapTab);
    // A single click only selects the node; Return then opens it the same way the double click
    // does.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(indexOf(first)));
    QTest::keyClick(canvas(), Qt::Key_Return);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(scope.journals().state().selectedJournalId(), work);
    EXPECT_EQ(scope.entries().state().selectedEntryId(), first.id());
}

} // namespace
} // namespace penwick
