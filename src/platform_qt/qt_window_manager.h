#pragma once
// QtWindowManager: the window manager for a Qt top-level widget on the desktop's window system.

#include "core/platform/window_manager.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace penwick {

// Contract: positions are the top-left corner of the window's frame and sizes are the content
// area, both in Qt's device-independent pixels: what setPosition and the prepared size set is
// what getPosition and getSize read back. Close interception watches the window's close events;
// listeners are told from the event loop, after the close event has been refused. Once the
// window is destroyed, or if it is deleted, every operation throws penwick::Error.
class QtWindowManager final : public QObject, public WindowManager {
    Q_OBJECT
public:
    explicit QtWindowManager(QWidget& window);
    ~QtWindowManager() override;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window() const;
    void tellListeners();

    QPointer<QWidget> window_;
    bool preventClose_ = false;
    bool destroyed_ = false;
    std::vector<WindowListener*> listeners_;
};

} // namespace penwick
