#pragma once
// FrameClock: calls back once per frame of Qt's animation timer while it runs, as a repeating
// 10-second animation.

#include <QAbstractAnimation>

#include <functional>

namespace penwick {

class FrameClock final : public QAbstractAnimation {
public:
    explicit FrameClock(std::function<void()> onFrame, QObject* parent = nullptr);

    bool isRunning() const { return state() == QAbstractAnimation::Running; }
    int duration() const override { return 10000; }

protected:
    void updateCurrentTime(int) override;

private:
    std::function<void()> onFrame_;
};

} // namespace penwick
