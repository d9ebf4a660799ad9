/*
 * Implements `FakeWindowManager` by routing every window operation through `record`. `record`
 * throws for operations named in `failOn` and otherwise appends the name to the log, before the
 * method touches any state. The ready callback and the close request never happen on their own. A
 * test triggers them through `runReady` and `requestClose`, and listeners hear only about close
 * requests made while interception is on.
 */
#include "support/platform/fake_window_manager.h"

#include "core/error.h"

#include <algorithm>

namespace penwick {

// Const because the const getters record too, which is why the log is mutable. A refused operation
// is not logged.
void FakeWindowManager::record(const QString& operation) const
{
    if (failing_.contains(operation))
        throw Error(QStringLiteral("The window system refused %1.").arg(operation));
    log_.append(operation);
}

void FakeWindowManager::ensureInitialized()
{
    record(QStringLiteral("ensureInitialized"));
    initialized_ = true;
}

void FakeWindowManager::waitUntilReadyToShow(const WindowOptions& options, std::function<void()> ready)
{
    record(QStringLiteral("waitUntilReadyToShow"));
    options_ = options;
    // The window takes the requested size, grown to at least the minimum size in each dimension.
    size_ = options.size.expandedTo(options.minimumSize);
    if (options.center)
        position_ = QPointF((1920 - size_.width()) / 2, (1080 - size_.height()) / 2);
    // Kept, not called. It runs only when the test calls `runReady`.
    ready_ = std::move(ready);
}

void FakeWindowManager::setPosition(QPointF topLeft)
{
    record(QStringLiteral("setPosition"));
    position_ = topLeft;
}

void FakeWindowManager::show()
{
    record(QStringLiteral("show"));
    visible_ = true;
}

void FakeWindowManager::focus()
{
    record(QStringLiteral("focus"));
    focused_ = true;
}

void FakeWindowManager::setPreventClose(bool prevent)
{
    record(QStringLiteral("setPreventClose"));
    preventClose_ = prevent;
}

void FakeWindowManager::addListener(WindowListener& listener)
{
    // Duplicates are not checked, and `removeListener` erases every copy of a listener at once.
    listeners_.push_back(&listener);
}

void FakeWindowManager::removeListener(WindowListener& listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

QPointF FakeWindowManager::getPosition() const
{
    record(QStringLiteral("getPosition"));
    return position_;
}

QSizeF FakeWindowManager::getSize() const
{
    record(QStringLiteral("getSize"));
    return size_;
}

void FakeWindowManager::destroy()
{
    record(QStringLiteral("destroy"));
    destroyed_ = true;
    visible_ = false;
}

bool FakeWindowManager::runReady()
{
    if (!ready_)
        return false;
    // The stored callback is moved out and cleared before it runs. A callback that calls
    // `waitUntilReadyToShow` again thus leaves its new callback in place, and a second `runReady`
    // without one returns false.
    auto ready = std::move(ready_);
    ready_ = nullptr;
    ready();
    return true;
}

void FakeWindowManager::requestClose()
{
    // Not recorded, so a close request is never logged and cannot be made to fail.
    if (destroyed_)
        return;
    // Without interception the window closes and no listener hears of it. With interception the
    // window stays and only the listeners are told.
    if (!preventClose_) {
        destroyed_ = true;
        visible_ = false;
        return;
    }
    const auto listeners = listeners_;  // a listener may remove itself while being told
    for (WindowListener* listener : listeners)
        listener->onWindowClose();
}

} // namespace penwick
