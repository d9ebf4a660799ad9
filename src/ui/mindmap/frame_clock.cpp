/*
 * Runs an endless QAbstractAnimation and forwards each animation tick to the stored callback while
 * the clock is running.
 */
#include "ui/mindmap/frame_clock.h"

namespace penwick {

FrameClock::FrameClock(std::function<void()> onFrame, QObject* parent)
    : QAbstractAnimation(parent), onFrame_(std::move(onFrame))
{
    // A loop count of -1 repeats forever, so the 10-second duration never stops the clock.
    setLoopCount(-1);
}

void FrameClock::updateCurrentTime(int)
{
    if (state() == QAbstractAnimation::Running)
        onFrame_();
}

} // namespace penwick
