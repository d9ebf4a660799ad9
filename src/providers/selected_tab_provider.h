#pragma once
// The selected tab of the main window: which of the five tab views the shell shows. It lives
// in memory only, so every start opens on the editor.

#include "core/state/notifier.h"

namespace penwick {

// Contract: the one holder of the selected tab, an index into the shell's tabs, initially
// kEditorTab. select() with the index already selected changes nothing and says nothing;
// an index outside the tabs throws penwick::Error and changes nothing.
class SelectedTabNotifier final : public Notifier<int> {
public:
    static constexpr int kEditorTab = 0;
    static constexpr int kSearchTab = 1;
    static constexpr int kMindmapTab = 2;
    static constexpr int kPromptsTab = 3;
    static constexpr int kSettingsTab = 4;
    static constexpr int kTabCount = 5;

    SelectedTabNotifier() : Notifier<int>(kEditorTab) {}

    void select(int tab);
};

} // namespace penwick
