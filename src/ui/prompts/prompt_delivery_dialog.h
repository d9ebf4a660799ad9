#pragma once
// PromptDeliveryDialog: shows the prompt a pool just delivered, with the choice to skip to the
// next one or to start an entry from it.

#include "models/journal_prompt.h"
#include "ui/kit/themed_dialog.h"

#include <functional>

class QPushButton;

namespace penwick {

class ThemedLabel;

// Contract: at most 520 wide and 400 high: a sparkle and "Journal Prompt", "From: " and the
// pool's name, the prompt's text in a bordered box, its category as a chip when it has one,
// and "Close", "Skip" and "Write Entry" at the right. Close (and Escape) only closes; Skip
// closes and calls onSkip; Write Entry closes and calls onWrite.
class PromptDeliveryDialog final : public ThemedDialog {
    Q_OBJECT
public:
    PromptDeliveryDialog(const QString& poolName, const JournalPrompt& prompt, std::function<void()> onSkip,
                         std::function<void()> onWrite, QWidget* parent = nullptr);

    const JournalPrompt& prompt() const { return prompt_; }
    QPushButton* skipButton() const { return skip_; }
    QPushButton* writeButton() const { return write_; }

private:
    JournalPrompt prompt_;
    QPushButton* skip_ = nullptr;
    QPushButton* write_ = nullptr;
};

} // namespace penwick
