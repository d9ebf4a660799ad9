// Start-up and the close sequence against a window manager without a window and real stores
// in a temporary directory: the geometry rules of the first and later runs, what is kept at
// close, that a failing write never keeps the window open, and that writing the editor could
// not save is not dropped at close without asking.

#include "main.h"

#include "core/error.h"
#include "core/platform/in_memory_credential_store.h"
#include "core/platform/plugin_registry.h"
#include "core/storage/storage_service.h"
#include "core/storage/store_error.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "support/file_size_limit.h"
#include "support/platform/fake_editor_bridge.h"
#include "support/platform/fake_window_manager.h"
#include "services/orphaned_entries.h"
#include "ui/editor/editor_tab.h"
#include "ui/kit/message_bar.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace penwick {
namespace {

// The program's side, as a test plays it: a registry with a fake window manager, and a
// parent for the root view.
class FakeAppHost final : public AppHost {
public:
    // The raw pointers are taken before each unique_ptr is moved into the registry, because the
    // moved-from local is empty afterwards; the getters below dereference these pointers, so they
    // rely on plugins_ staying alive.
    FakeAppHost()
    {
        auto windowManager = std::make_unique<FakeWindowManager>();
        windowManager_ = windowManager.get();
        plugins_.registerWindowManager(std::move(windowManager));
        auto editorBridge = std::make_unique<FakeEditorBridge>();
        editorBridge_ = editorBridge.get();
        plugins_.registerEditorBridge(std::move(editorBridge));
    }
    // Destroys the root view first, while plugins_ still exists, because a root view may call the
    // window manager as it goes.
    ~FakeAppHost() { root_.reset(); }

    PluginRegistry& plugins() override { return plugins_; }
    // Takes ownership of the raw pointer; a second call deletes the previous root view.
    void setRootView(QWidget* root) override { root_.reset(root); }

    FakeWindowManager& windowManager() const { return *windowManager_; }
    FakeEditorBridge& editorBridge() const { return *editorBridge_; }
    QWidget* root() const { return root_.get(); }
    // Lets a test remove the root view while the session and the fake plugins stay alive, as when
    // the view goes before the window does.
    void dropRoot() { root_.reset(); }

private:
    PluginRegistry plugins_;
    FakeWindowManager* windowManager_;
    FakeEditorBridge* editorBridge_;
    std::unique_ptr<QWidget> root_;
};

using Geometry = std::vector<std::pair<const char*, Value>>;

// Each test gets a fresh temporary documents directory, an empty in-memory credential store and a
// clock fixed at 2024-05-01 09:00, so stores start empty and times are predictable.
class StartupTest : public ::testing::Test {
protected:
    // Stores geometry values as a previous run would have left them.
    void storeBeforeStart(const Geometry& values)
    {
        // This StorageService is local, so it is destroyed before start() opens the same directory
        // again.
        StorageService storage(documents_.path());
        storage.init();
        for (const auto& [key, value] : values)
            storage.settingsBox().put(key, value);
    }

    // Only starts; the ready callback is not run, so the window is prepared but not yet shown.
    void start()
    {
        StartOptions options;
        options.documentsDirectory = documents_.path();
        options.credentials = &credentials_;
        options.clock = &clock_;
        session_ = startApp(host_, options);
    }

    // Starts and runs the ready callback, as the event loop would.
    void startAndShow()
    {
        start();
        // A failed ASSERT here returns only from this helper; the calling test is marked failed
        // but keeps running.
        ASSERT_TRUE(wm().runReady());
    }

    FakeWindowManager& wm() { return host_.windowManager(); }
    // Dereferences session_, so it is valid only after start() has succeeded.
    Store& settings() { return session_->storage().settingsBox(); }

    QTemporaryDir documents_;
    InMemoryCredentialStore credentials_;
    FixedClock clock_{LocalDateTime::fromParts(2024, 5, 1, 9)};
    std::unique_ptr<AppSession> session_;
    FakeAppHost host_;  // goes first: the root view uses the session
};

// Nothing is stored on a first run, so the defaults apply: 1200 by 800, centred, at least 900 by
// 600.
TEST_F(StartupTest, FirstRunPreparesDefaultCentredWindowThenShowsFromEventLoop)
{
    start();

    ASSERT_TRUE(wm().options().has_value());
    EXPECT_EQ(wm().options()->size, QSizeF(1200, 800));
    EXPECT_TRUE(wm().options()->center);
    EXPECT_EQ(wm().options()->minimumSize, QSizeF(900, 600));
    EXPECT_EQ(wm().options()->title, QStringLiteral("Penwick"));
    // Start-up does not wait for the window to be ready: the root is in place, nothing shown.
    EXPECT_NE(host_.root(), nullptr);
    EXPECT_FALSE(wm().isVisible());
    EXPECT_EQ(wm().log(), QStringList({"ensureInitialized", "waitUntilReadyToShow"}));

    // runReady plays the event loop: show, focus and setPreventClose come only from the ready
    // callback, after the two start-up calls.
    ASSERT_TRUE(wm().runReady());
    EXPECT_EQ(wm().log(), QStringList({"ensureInitialized", "waitUntilReadyToShow", "show", "focus",
                                       "setPreventClose"}));
    EXPECT_TRUE(wm().isVisible());
    EXPECT_TRUE(wm().isFocused());
    EXPECT_TRUE(wm().isPreventClose());
    for (const char* key : {"windowX", "windowY", "windowWidth", "windowHeight"})
        EXPECT_FALSE(settings().contains(key)) << key << " written before the window closed";
}

// One stored-geometry case: what a previous run left, the size and centring expected at start, and
// the expected position, or nullopt when setPosition must never be called.
struct StoredGeometryCase {
    const char* name;
    Geometry stored;
    QSizeF size;
    bool center;
    std::optional<QPointF> movedTo;
};

// Lets gtest print a case by its name.
void PrintTo(const StoredGeometryCase& c, std::ostream* os) { *os << c.name; }

class StoredGeometryTest : public StartupTest, public ::testing::WithParamInterface<StoredGeometryCase> {};

// Each value is applied on its own: for OnlyWidth the stored 1000 replaces only the default width,
// giving 1000 by 800, and the window stays centred because no position was stored.
TEST_P(StoredGeometryTest, AppliesEachValueByItsOwnRule)
{
    const StoredGeometryCase& c = GetParam();
    storeBeforeStart(c.stored);
    startAndShow();

    EXPECT_EQ(wm().options()->size, c.size);
    EXPECT_EQ(wm().options()->center, c.center);
    if (c.movedTo) {
        EXPECT_TRUE(wm().log().contains("setPosition"));
        EXPECT_EQ(wm().getPosition(), *c.movedTo);
        // The position must be set before show appears in the log.
        EXPECT_LT(wm().log().indexOf("setPosition"), wm().log().indexOf("show"));
    } else {
        EXPECT_FALSE(wm().log().contains("setPosition"));
    }
}

// The lambda names each instance after its case, so a failure reads as, for example,
// Geometry/StoredGeometryTest.AppliesEachValueByItsOwnRule/XWithoutY.
INSTANTIATE_TEST_SUITE_P(
    Geometry, StoredGeometryTest,
    ::testing::Values(
        StoredGeometryCase{"AllFour", {{"windowX", 40.0}, {"windowY", 30.5}, {"windowWidth", 1000.0}, {"windowHeight", 700.0}},
                           QSizeF(1000, 700), false, QPointF(40, 30.5)},
        StoredGeometryCase{"OnlyWidth", {{"windowWidth", 1000.0}}, QSizeF(1000, 800), true, std::nullopt},
        StoredGeometryCase{"OnlyHeight", {{"windowHeight", 650.0}}, QSizeF(1200, 650), true, std::nullopt},
        // Neither centred nor moved: it stays where the host put it.
        StoredGeometryCase{"XWithoutY", {{"windowX", 40.0}}, QSizeF(1200, 800), false, std::nullopt},
        // Centred; the lone y is ignored.
        StoredGeometryCase{"YWithoutX", {{"windowY", 30.0}}, QSizeF(1200, 800), true, std::nullopt},
        // An integer is a number too (a hand edit with the store tool writes one).
        StoredGeometryCase{"Integers", {{"windowX", 10}, {"windowY", 20}, {"windowWidth", 950}, {"windowHeight", 640}},
                           QSizeF(950, 640), false, QPointF(10, 20)},
        // A value of the wrong kind counts as absent rather than failing the start.
        StoredGeometryCase{"NotNumbers", {{"windowX", "left"}, {"windowY", 20.0}, {"windowWidth", true}},
                           QSizeF(1200, 800), true, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartupTest, CloseKeepsPlaceAndSizeAsNumbersInOrderThenDestroysTheWindow)
{
    startAndShow();
    wm().userMoves(QPointF(210.5, 95));
    wm().userResizes(QSizeF(1010, 705));
    wm().requestClose();

    // mid(5) skips the five calls made by start and the ready callback (ensureInitialized,
    // waitUntilReadyToShow, show, focus, setPreventClose), so only close-time calls are compared;
    // the user's move and resize add no log entries.
    EXPECT_EQ(wm().log().mid(5), QStringList({"getPosition", "getSize", "destroy"}));
    EXPECT_TRUE(wm().isDestroyed());
    const Geometry expected = {{"windowX", 210.5}, {"windowY", 95.0}, {"windowWidth", 1010.0}, {"windowHeight", 705.0}};
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(settings().get(key), value) << key;
        // Each value is stored as a Double, even the whole-numbered y of 95.
        EXPECT_EQ(settings().get(key).type(), Value::Type::Double) << key;
    }
}

// Round trip across two runs in the same documents directory: what one close writes is what the
// next start applies.
TEST_F(StartupTest, ClosedGeometryIsWhereTheNextRunOpens)
{
    startAndShow();
    wm().userMoves(QPointF(64, 48));
    wm().userResizes(QSizeF(980, 660));
    wm().requestClose();
    // The root view goes before the session because it uses the session; the session is then reset
    // before the next run opens the same stores.
    host_.dropRoot();
    session_.reset();

    std::unique_ptr<AppSession> next;
    FakeAppHost nextHost;  // goes first: its root view uses the next session
    StartOptions options;
    options.documentsDirectory = documents_.path();
    options.credentials = &credentials_;
    options.clock = &clock_;
    next = startApp(nextHost, options);
    ASSERT_TRUE(nextHost.windowManager().runReady());
    EXPECT_EQ(nextHost.windowManager().getPosition(), QPointF(64, 48));
    EXPECT_EQ(nextHost.windowManager().getSize(), QSizeF(980, 660));
    // All four values were stored, so the window is placed rather than centred.
    EXPECT_FALSE(nextHost.windowManager().options()->center);
}

// The stored geometry is 1, 2, 1001 by 701; the user then moves to 300, 200 and resizes to 1100 by
// 750, so every key has a new value for close to write.
TEST_F(StartupTest, FailingWriteDuringCloseSkipsTheRestAndStillDestroysTheWindow)
{
    storeBeforeStart({{"windowX", 1.0}, {"windowY", 2.0}, {"windowWidth", 1001.0}, {"windowHeight", 701.0}});
    startAndShow();
    wm().userMoves(QPointF(300, 200));
    wm().userResizes(QSizeF(1100, 750));

    // Room for exactly one more frame of the size the first geometry write makes.
    qint64 frameSize = 0;
    {
        QTemporaryDir scratch;
        // The frame size is measured in a scratch store with the same key and value as the first
        // write close makes, leaving the real settings store untouched.
        auto probe = Store::open(QStringLiteral("settings"), scratch.path());
        const qint64 before = probe->writePosition();
        probe->put("windowX", 300.0);
        frameSize = probe->writePosition() - before;
        probe->close();
    }
    {
        // The limit is the current end of the settings store plus one frame, so the windowX write
        // fits and the windowY write fails; the block ends the limit right after the close
        // request.
        FileSizeLimit full(rlim_t(settings().writePosition() + frameSize));
        wm().requestClose();
    }

    // After the failed write the remaining keys keep their earlier values, and the window is
    // destroyed anyway.
    EXPECT_TRUE(wm().isDestroyed());
    EXPECT_EQ(settings().get("windowX"), Value(300.0));
    EXPECT_EQ(settings().get("windowY"), Value(2.0));
    EXPECT_EQ(settings().get("windowWidth"), Value(1001.0));
    EXPECT_EQ(settings().get("windowHeight"), Value(701.0));
}

// getPosition comes before getSize at close, so the position is read but not written: nothing is
// written unless both queries succeed.
TEST_F(StartupTest, FailingWindowQueryDuringCloseWritesNothingAndStillDestroys)
{
    startAndShow();
    wm().failOn("getSize");
    wm().requestClose();

    EXPECT_TRUE(wm().isDestroyed());
    EXPECT_FALSE(settings().contains("windowX"));
}

// The ready callback adds one close listener, and destroying the root view removes it.
TEST_F(StartupTest, RootViewGoingAwayStopsListeningForClose)
{
    startAndShow();
    EXPECT_EQ(wm().listenerCount(), 1u);
    host_.dropRoot();
    EXPECT_EQ(wm().listenerCount(), 0u);
    wm().requestClose();  // nobody left to tell; nothing may crash
    // With close prevented and no listener left, the close request changes nothing.
    EXPECT_FALSE(wm().isDestroyed());
}

// The entries store is filled to its limit before close, so the editor's pending text cannot be
// saved and close must ask about it first.
TEST_F(StartupTest, ClosingWithWritingThatCannotBeSavedAsksWhatBecomesOfItFirst)
{
    startAndShow();
    AppScope& scope = session_->scope();
    const QString journalId =
        scope.journals().createJournal(QStringLiteral("Diary"), std::nullopt, std::nullopt, std::nullopt).id();
    const QString entryId = scope.entries().createEntry(journalId, QStringLiteral("Last words")).id();
    auto* editor = host_.root()->findChild<EditorTab*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->controller(), nullptr);
    editor->controller()->insertText(QStringLiteral("Goodnight"));

    QString asked;
    // Runs inside the modal dialog's own event loop while requestClose is still waiting on it; a
    // failed ASSERT here returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = dialog->windowTitle();
        EXPECT_FALSE(wm().isDestroyed());
        // Choosing to copy the text puts the title, a blank line and the body on the fake
        // clipboard.
        dialog->findChild<QPushButton*>(QStringLiteral("copyTextButton"))->click();
    });
    {
        // The limit is the current end of the entries store, so not one more byte can be appended.
        FileSizeLimit full(rlim_t(session_->storage().entriesBox().writePosition()));
        wm().requestClose();
    }

    EXPECT_EQ(asked, "Entry Not Saved");
    EXPECT_EQ(host_.editorBridge().clipboardText(), "Last words\n\nGoodnight\n");
    EXPECT_TRUE(wm().isDestroyed());
    // The stored entry keeps its empty content: the typed text reached only the clipboard.
    EXPECT_EQ(scope.entries().storedEntry(entryId)->content(), "");
}

TEST_F(StartupTest, StoresHeldByAnotherRunFailTheStartBeforeAnythingIsShown)
{
    // Another process holds the settings store's lock, as a running copy of Penwick does.
    const QString directory = QDir(documents_.path()).filePath(QStringLiteral("penwick"));
    ASSERT_TRUE(QDir().mkpath(directory));
    QProcess otherCopy;
    // flock takes an exclusive lock on penwick/settings.lock and then prints a line, so waiting
    // for output proves the lock is held before start is tried.
    otherCopy.start(QStringLiteral("flock"), {QStringLiteral("-x"), QDir(directory).filePath(QStringLiteral("settings.lock")),
                                              QStringLiteral("-c"), QStringLiteral("echo locked; exec sleep 120")});
    ASSERT_TRUE(otherCopy.waitForReadyRead(30000)) << "flock did not take the lock";

    try {
        start();
        ADD_FAILURE() << "start-up went on with its stores held by another run";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("in use by another running copy of Penwick"))) << e.what();
    }
    // The other process is ended before the checks so the lock does not outlast the test.
    otherCopy.kill();
    otherCopy.waitForFinished();
    // The failed start leaves no root view, no window options and nothing shown.
    EXPECT_EQ(host_.root(), nullptr);
    EXPECT_FALSE(wm().options().has_value());
    EXPECT_FALSE(wm().isVisible());
}

TEST_F(StartupTest, MissingWindowManagerFailsTheStartWithAReason)
{
    // A host whose registry has no window manager; its setRootView deletes any view it is given,
    // since it has nowhere to keep it.
    class NoWindowHost final : public AppHost {
    public:
        PluginRegistry& plugins() override { return plugins_; }
        void setRootView(QWidget* root) override { delete root; }
        PluginRegistry plugins_;
    } host;
    StartOptions options;
    options.documentsDirectory = documents_.path();
    options.credentials = &credentials_;
    options.clock = &clock_;
    EXPECT_THROW(startApp(host, options), PluginUnavailableError);
}

// When preparing the window fails, start throws Error and no root view is left in the host.
TEST_F(StartupTest, WindowThatCannotBePreparedFailsTheStart)
{
    wm().failOn("waitUntilReadyToShow");
    EXPECT_THROW(start(), Error);
    EXPECT_EQ(host_.root(), nullptr);
}


// A store written by the application's own services, then damaged between runs as a failing
// disk would damage it.
class DamagedStartTest : public StartupTest {
protected:
    // Stores before the start: journals, entries and what they write, through the state holders.
    template <class Write>
    void writeBeforeStart(Write&& write)
    {
        // Data is written through the application's own services, so the frames have the store's
        // real format; storage and scope are local and gone before start.
        StorageService storage(documents_.path());
        storage.init();
        AppScope scope(clock_);
        scope.bindStorageService(storage);
        write(scope, storage);
    }

    // Each store lives at penwick/<name>.store inside the documents directory.
    QString storePath(const char* name) const
    {
        return QDir(documents_.path()).filePath(QStringLiteral("penwick/%1.store").arg(QLatin1String(name)));
    }

    // XOR with the nonzero 0x5a always changes the byte; the second seek is needed because getChar
    // moved the file position one byte on.
    void flipByteAt(const char* store, qint64 at)
    {
        QFile file(storePath(store));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(at));
        char byte = 0;
        ASSERT_TRUE(file.getChar(&byte));
        ASSERT_TRUE(file.seek(at));
        ASSERT_TRUE(file.putChar(char(byte ^ 0x5a)));
    }

    // The start-up notice on screen; empty when there is none or it was dismissed.
    QString notice() const
    {
        // Looks the bar up by its object name and treats a hidden bar as no notice.
        auto* bar = host_.root()->findChild<MessageBar*>(QStringLiteral("startupNoticeBar"));
        return bar && !bar->isHidden() ? bar->message() : QString();
    }
};

TEST_F(DamagedStartTest, DamagedEntryFrameIsToldOnceWithTheCountsAndTheBytesAreKept)
{
    QString damagedId;
    qint64 frameStart = 0;
    qint64 frameEnd = 0;
    writeBeforeStart([&](AppScope& scope, StorageService& storage) {
        const QString journalId =
            scope.journals().createJournal(QStringLiteral("Diary"), std::nullopt, std::nullopt, std::nullopt).id();
        for (int i = 0; i < 5; ++i)
            scope.entries().createEntry(journalId, QStringLiteral("Day %1").arg(i));
        // Index 2 is the entry titled Day 2, which the later title check relies on.
        const JournalEntry third = scope.entries().state().entries()[2];
        damagedId = third.id();
        // frameStart and frameEnd bracket exactly the frame written by this one update.
        frameStart = storage.entriesBox().writePosition();
        scope.entries().updateEntry(third.copyWith({.title = QStringLiteral("Rewritten")}, clock_));
        frameEnd = storage.entriesBox().writePosition();
        for (int i = 5; i < 7; ++i)
            scope.entries().createEntry(journalId, QStringLiteral("Day %1").arg(i));
    });
    // Flipping the middle byte damages only that frame: with a frame from 1000 to 1200, byte 1100
    // is changed.
    flipByteAt("entries", (frameStart + frameEnd) / 2);

    startAndShow();
    const QList<SalvageReport>& reports = session_->storage().salvageReports();
    ASSERT_EQ(reports.size(), 1);
    const QString kept = reports[0].damagedBytesPath;
    EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    // Seven entries survive; the damaged update is lost, so the entry falls back to its earlier
    // frame, and the byte count in the notice is the length of the damaged frame.
    EXPECT_EQ(notice(), QStringLiteral("Part of the file that holds your entries was damaged. Penwick recovered 7 "
                                       "entries; 1 entry lost its last change and is back as it was before it. %1 unreadable bytes "
                                       "were kept in %2.\n"
                                       "A backup can restore the rest.")
                            .arg(frameEnd - frameStart)
                            .arg(kept));
    // The entry is back as it was before the damaged save.
    EXPECT_EQ(session_->scope().entries().storedEntry(damagedId)->title(), QStringLiteral("Day 2"));

    // Dismissed, it is gone; the mended store has nothing to tell at the next start.
    host_.root()->findChild<QAbstractButton*>(QStringLiteral("dismissStartupNotice"))->click();
    EXPECT_EQ(notice(), QString());
    // Root view before session, as at close; a fresh StorageService then finds the store mended,
    // with nothing to report and all seven entries.
    host_.dropRoot();
    session_.reset();
    StorageService next(documents_.path());
    next.init();
    EXPECT_TRUE(next.salvageReports().isEmpty());
    EXPECT_EQ(next.entriesBox().length(), 7);
}

// The last three bytes are cut off, so the final frame is incomplete; start mends this without a
// notice but still records a report.
TEST_F(DamagedStartTest, WriteCutShortAtTheEndIsMendedWithoutAWord)
{
    writeBeforeStart([&](AppScope& scope, StorageService&) {
        const QString journalId =
            scope.journals().createJournal(QStringLiteral("Diary"), std::nullopt, std::nullopt, std::nullopt).id();
        scope.entries().createEntry(journalId, QStringLiteral("Kept"));
        scope.entries().createEntry(journalId, QStringLiteral("Cut short"));
    });
    QFile file(storePath("entries"));
    ASSERT_TRUE(file.resize(file.size() - 3));

    start();
    EXPECT_EQ(notice(), QString());
    ASSERT_EQ(session_->storage().salvageReports().size(), 1);
    EXPECT_TRUE(session_->storage().salvageReports()[0].endsInCutFrame);
    // Only the entry whose frame was complete is loaded.
    EXPECT_EQ(session_->storage().entriesBox().length(), 1);
}

TEST_F(DamagedStartTest, EntriesOfAJournalLostToDamageAreListedUnderRecoveredEntries)
{
    QString lostJournalId;
    qint64 frameEnd = 0;
    writeBeforeStart([&](AppScope& scope, StorageService& storage) {
        lostJournalId =
            scope.journals().createJournal(QStringLiteral("Lost"), std::nullopt, std::nullopt, std::nullopt).id();
        // The end of the first journal's frame; flipping a byte halfway into the store lands
        // inside that frame, so the journal Lost is damaged.
        frameEnd = storage.journalsBox().writePosition();
        const QString keptJournalId =
            scope.journals().createJournal(QStringLiteral("Kept"), std::nullopt, std::nullopt, std::nullopt).id();
        scope.entries().createEntry(lostJournalId, QStringLiteral("Orphan one"));
        scope.entries().createEntry(lostJournalId, QStringLiteral("Orphan two"));
        scope.entries().createEntry(keptJournalId, QStringLiteral("At home"));
    });
    flipByteAt("journals", frameEnd / 2);

    start();
    AppScope& scope = session_->scope();
    QString recoveredId;
    QStringList titles;
    for (const Journal& journal : scope.journals().state().journals()) {
        titles.append(journal.title());
        if (journal.title() == QLatin1String(OrphanedEntries::kJournalTitle))
            recoveredId = journal.id();
    }
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Kept", "Recovered entries"}));
    // The recovered journal's entries are listed only after loading them into the state.
    scope.entries().loadEntries(recoveredId);
    QStringList recovered;
    for (const JournalEntry& entry : scope.entries().state().entries())
        recovered.append(entry.title());
    recovered.sort();
    EXPECT_EQ(recovered, QStringList({"Orphan one", "Orphan two"}));
    // The notice tells both the lost journal and where its two entries went.
    EXPECT_TRUE(notice().contains(QStringLiteral("your journals was damaged. Penwick recovered 1 journal; 1 journal "
                                                 "lost its last change and is gone.")))
        << notice().toStdString();
    EXPECT_TRUE(notice().contains(QStringLiteral("\n2 entries whose journal was lost are now in the journal "
                                                 "\"Recovered entries\".\n")))
        << notice().toStdString();
}

} // namespace
} // namespace penwick
