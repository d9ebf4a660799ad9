#pragma once
// FakeWindowManager: a window manager without a window, for tests: it records every operation
// in order, holds the window's state in plain fields, and can be told to fail an operation.

#include "core/platform/window_manager.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace penwick {

// Contract: behaves like a window system whose window starts hidden at (0, 0) and 800 x 600;
// nothing happens by itself: the test runs the ready callback (runReady) and makes the user's
// close request (requestClose). An operation named in failOn throws penwick::Error and changes
// nothing.
class FakeWindowManager final : public WindowManager {
public:
    void ensureInitialized() override;
    void waitUntilReadyToShow(const WindowOptions& options, std::function<void()> ready) override;
    void setPosition(QPointF topLeft) override;
    void show() override;
    void focus() override;
    void setPreventClose(bool prevent) override;
    bool isPreventClose() const override { return preventClose_; }
    void addListener(WindowListener& listener) override;
    void removeListener(WindowListener& listener) override;
    QPointF getPosition() const override;
    QSizeF getSize() const override;
    void destroy() override;

    // Runs the ready callback given to waitUntilReadyToShow; false when there is none waiting.
    bool runReady();
    // What the user's close button does: with interception on, tells every listener; otherwise
    // the window goes away.
    void requestClose();
    // The user moves or resizes the window.
    void userMoves(QPointF topLeft) { position_ = topLeft; }
    void userResizes(QSizeF size) { size_ = size; }

    // Operation names as the log spells them: "ensureInitialized", "waitUntilReadyToShow",
    // "setPosition", "show", "focus", "setPreventClose", "getPosition", "getSize", "destroy".
    void failOn(const QString& operation) { failing_.insert(operation); }

    const QStringList& log() const { return log_; }
    const std::optional<WindowOptions>& options() const { return options_; }
    bool isInitialized() const { return initialized_; }
    bool isVisible() const { return visible_; }
    bool isFocused() const { return focused_; }
    bool isDestroyed() const { return destroyed_; }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    void record(const QString& operation) const;

    bool initialized_ = false;
    std::optional<WindowOptions> options_;
    std::function<void()> ready_;
    QPointF position_;
    QSizeF size_{800, 600};
    bool visible_ = false;
    bool focused_ = false;
    bool preventClose_ = false;
    bool destroyed_ = false;
    std::vector<WindowListener*> listeners_;
    QSet<QString> failing_;
    mutable QStringList log_;
};

} // namespace penwick
