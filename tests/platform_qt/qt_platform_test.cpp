// The Qt plug-ins on an offscreen window: the window manager applies what it is asked, reads
// positions and sizes back in the units they were set in, intercepts the close button and
// destroys the window for good; the URL opener only hands on web addresses.

#include "core/error.h"
#include "platform_qt/qt_url_opener.h"
#include "platform_qt/qt_window_manager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Counts onWindowClose calls, so tests can check how many times each listener was told.
class CountingListener final : public WindowListener {
public:
    void onWindowClose() override { ++closes; }
    int closes = 0;
};

class QtWindowManagerTest : public ::testing::Test {
protected:
    // ensureInitialized runs before waitUntilReadyToShow. The ready callback only counts its
    // calls, so tests can tell whether it has run yet.
    void prepare(WindowOptions options)
    {
        manager_.ensureInitialized();
        manager_.waitUntilReadyToShow(options, [this] { ++readyCalls_; });
    }

    // A 1200×800 window with a 900×600 minimum; center chooses whether it is centred on the
    // screen.
    static WindowOptions defaults(bool center)
    {
        return {QSizeF(1200, 800), center, QSizeF(900, 600), QStringLiteral("Penwick")};
    }

    // window_ is declared before manager_, so it exists when manager_ is built from it and is
    // destroyed after manager_.
    QWidget window_;
    QtWindowManager manager_{window_};
    int readyCalls_ = 0;
};

TEST_F(QtWindowManagerTest, PrepareAppliesOptionsThenCallsReadyFromTheEventLoop)
{
    prepare(defaults(true));

    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Penwick"));
    EXPECT_EQ(window_.minimumSize(), QSize(900, 600));
    EXPECT_EQ(manager_.getSize(), QSizeF(1200, 800));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The centred position uses integer halves of the leftover space. On a 1920×1080 area at the
    // origin it gives (360, 140).
    EXPECT_EQ(manager_.getPosition(), QPointF(area.x() + (area.width() - 1200) / 2, area.y() + (area.height() - 800) / 2));
    // Preparing applies the options but does not show the window.
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(readyCalls_, 0) << "the caller must not wait for the window";
    // The ready callback is posted to the event loop, so it runs only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(readyCalls_, 1);
}

TEST_F(QtWindowManagerTest, SizeBelowTheMinimumOpensAtTheMinimum)
{
    // The asked-for 300×200 is below the 900×600 minimum, so the window opens at the minimum.
    prepare({QSizeF(300, 200), false, QSizeF(900, 600), QStringLiteral("Penwick")});
    EXPECT_EQ(manager_.getSize(), QSizeF(900, 600));
}

TEST_F(QtWindowManagerTest, PositionAndSizeReadBackAsWrittenBeforeAndAfterShowing)
{
    prepare({QSizeF(1000, 700), false, QSizeF(900, 600), QStringLiteral("Penwick")});
    // A position set before showing reads back unchanged, and again after show and focus.
    manager_.setPosition(QPointF(123, 45));
    EXPECT_EQ(manager_.getPosition(), QPointF(123, 45));
    manager_.show();
    manager_.focus();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(manager_.getPosition(), QPointF(123, 45));
    EXPECT_EQ(manager_.getSize(), QSizeF(1000, 700));
}

TEST_F(QtWindowManagerTest, InterceptedCloseKeepsTheWindowAndTellsEachListenerOnce)
{
    prepare(defaults(false));
    manager_.show();
    CountingListener told, removed;
    manager_.addListener(told);
    manager_.addListener(removed);
    // A listener removed before the close is never told.
    manager_.removeListener(removed);
    manager_.setPreventClose(true);

    // close returns false because the close event is refused, so the window stays shown.
    EXPECT_FALSE(window_.close());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(told.closes, 0) << "listeners are told from the event loop, not inside the close event";
    QCoreApplication::processEvents();
    EXPECT_EQ(told.closes, 1);
    EXPECT_EQ(removed.closes, 0);
    // Listeners are removed before they go out of scope at the end of the test, while the manager
    // lives on in the fixture.
    manager_.removeListener(told);
}

TEST_F(QtWindowManagerTest, WithoutInterceptionCloseClosesAndNobodyIsTold)
{
    prepare(defaults(false));
    manager_.show();
    CountingListener told;
    manager_.addListener(told);
    // Without preventClose, the close goes through and no listener is called.
    EXPECT_TRUE(window_.close());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(told.closes, 0);
    manager_.removeListener(told);
}

TEST_F(QtWindowManagerTest, DestroyClosesDespiteInterceptionAndEndsTheWindowsUse)
{
    prepare(defaults(false));
    manager_.show();
    CountingListener told;
    manager_.addListener(told);
    manager_.setPreventClose(true);

    // destroy closes the window even while preventClose is set, and no listener is told. After it,
    // calls on the manager throw Error.
    manager_.destroy();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(told.closes, 0);
    EXPECT_THROW(manager_.getPosition(), Error);
    EXPECT_THROW(manager_.show(), Error);
    manager_.removeListener(told);
}

TEST(QtWindowManagerGoneTest, WindowDeletedUnderTheManagerIsAnErrorNotACrash)
{
    auto window = std::make_unique<QWidget>();
    QtWindowManager manager(*window);
    // The window is deleted while the manager still refers to it. Later calls must throw Error.
    window.reset();
    EXPECT_THROW(manager.ensureInitialized(), Error);
    EXPECT_THROW(manager.getSize(), Error);
}

TEST(QtUrlOpenerTest, RefusesAnythingButWebAddresses)
{
    QtUrlOpener opener;
    // File, script, ftp, relative and empty addresses are all refused, with openUrl returning
    // false for each.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x", "relative/path", ""})
        EXPECT_FALSE(opener.openUrl(QUrl(QString::fromLatin1(address)))) << address;
}

} // namespace
} // namespace penwick
