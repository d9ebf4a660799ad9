/*
 * Drives the main Qt window and watches its close events through an event filter. While closing is
 * prevented, a close request is refused and the registered listeners are told later from the event
 * loop. destroy lifts that guard and closes the window. Each operation goes through window(),
 * which throws once destroy has run or the widget is gone.
 */
#include "platform_qt/qt_window_manager.h"

#include "core/error.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace penwick {

namespace {

QSize roundedSize(QSizeF size)
{
    return QSize(int(std::lround(size.width())), int(std::lround(size.height())));
}

} // namespace

QtWindowManager::QtWindowManager(QWidget& window) : window_(&window)
{
    window.installEventFilter(this);
}

QtWindowManager::~QtWindowManager()
{
    if (window_)
        window_->removeEventFilter(this);
}

QWidget& QtWindowManager::window() const
{
    if (destroyed_)
        throw Error(QStringLiteral("The window has been closed for good."));
    if (!window_)
        throw Error(QStringLiteral("The main window no longer exists."));
    return *window_;
}

void QtWindowManager::ensureInitialized()
{
    window();
}

void QtWindowManager::waitUntilReadyToShow(const WindowOptions& options, std::function<void()> ready)
{
    QWidget& w = window();
    w.setWindowTitle(options.title);
    w.setMinimumSize(roundedSize(options.minimumSize));
    // The requested size is raised to at least the minimum just set, and the centring below uses
    // this result.
    const QSize size = roundedSize(options.size).expandedTo(w.minimumSize());
    w.resize(size);
    if (options.center) {
        QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            throw Error(QStringLiteral("There is no screen to centre the window on."));
        const QRect area = screen->availableGeometry();
        // An available area at x 0 and width 1920 with a window 800 wide puts the left edge at
        // (1920 - 800) / 2 = 560.
        w.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    }
    // ready runs from the event loop after this call returns, not inside it.
    QTimer::singleShot(0, this, std::move(ready));
}

void QtWindowManager::setPosition(QPointF topLeft)
{
    window().move(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
}

void QtWindowManager::show()
{
    window().show();
}

void QtWindowManager::focus()
{
    QWidget& w = window();
    w.raise();
    w.activateWindow();
}

void QtWindowManager::setPreventClose(bool prevent)
{
    window();
    preventClose_ = prevent;
}

void QtWindowManager::addListener(WindowListener& listener)
{
    listeners_.push_back(&listener);
}

void QtWindowManager::removeListener(WindowListener& listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

QPointF QtWindowManager::getPosition() const
{
    return window().pos();
}

QSizeF QtWindowManager::getSize() const
{
    return window().size();
}

void QtWindowManager::destroy()
{
    QWidget& w = window();
    // Cleared before close so the filter does not refuse this close; destroyed_ also makes the
    // filter and tellListeners ignore any later close.
    preventClose_ = false;
    destroyed_ = true;
    // If the close is still refused, the window is hidden instead.
    if (!w.close())
        w.hide();
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && preventClose_ && !destroyed_) {
        event->ignore();
        // Told from the event loop: a listener that destroys the window must not do so from
        // inside the close event that is being refused.
        QTimer::singleShot(0, this, [this] { tellListeners(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QtWindowManager::tellListeners()
{
    // If destroy ran between the refused close and this queued call, no listener is told.
    if (destroyed_)
        return;
    const auto listeners = listeners_;  // a listener may remove itself while being told
    for (WindowListener* listener : listeners) {
        // Each listener is checked against the live list, so one removed by an earlier listener is
        // skipped.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->onWindowClose();
    }
}

} // namespace penwick
