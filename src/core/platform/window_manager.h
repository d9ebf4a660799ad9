#pragma once
// WindowManager: the operations Penwick asks of the desktop's window system for its one main
// window: prepare it with a size, centring, a minimum size and a title; move, show and focus
// it; intercept the user's close request; report its position and size; destroy it.

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace penwick {

// How the window should look when it is first shown.
struct WindowOptions {
    QSizeF size;
    bool center = false;
    QSizeF minimumSize;
    QString title;
};

// Contract: told when the user asks to close a window whose close interception is on.
class WindowListener {
public:
    virtual void onWindowClose() = 0;

protected:
    ~WindowListener() = default;
};

// Contract: positions and sizes are in one set of screen units, so a position or size read
// back is the one that was set. Every operation throws penwick::Error when the window system
// cannot do it (no window, the window already destroyed).
class WindowManager {
public:
    virtual ~WindowManager() = default;

    // Makes the window system ready for the other operations.
    virtual void ensureInitialized() = 0;

    // Applies the options to the hidden window, then calls ready from the event loop: the
    // caller does not wait for it.
    virtual void waitUntilReadyToShow(const WindowOptions& options, std::function<void()> ready) = 0;

    virtual void setPosition(QPointF topLeft) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;

    // While on, a user's request to close the window leaves it open and tells the listeners.
    virtual void setPreventClose(bool prevent) = 0;
    virtual bool isPreventClose() const = 0;

    // A listener is told at most once per close request; it must be removed before it is destroyed.
    virtual void addListener(WindowListener& listener) = 0;
    virtual void removeListener(WindowListener& listener) = 0;

    virtual QPointF getPosition() const = 0;
    virtual QSizeF getSize() const = 0;

    // Closes the window for good, whatever close interception says.
    virtual void destroy() = 0;
};

} // namespace penwick
