#pragma once
// FakeScreenInfo: one fixed screen for tests, 1920 x 1080 unless told otherwise.

#include "core/platform/screen_info.h"

namespace penwick {

// Contract: answers with the description it holds.
class FakeScreenInfo final : public ScreenInfo {
public:
    explicit FakeScreenInfo(ScreenDescription screen = {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 1.0})
        : screen_(screen) {}

    ScreenDescription primaryScreen() const override { return screen_; }

private:
    ScreenDescription screen_;
};

} // namespace penwick
