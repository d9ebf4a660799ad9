#pragma once
// MindmapTab: the shell's third tab: a bar with the journal and tag filters, "Reset view" and
// the counts, over the graph of the entries and their links, or a note when no entry is shown.

#include "services/mindmap/mindmap_scene.h"

#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QStackedWidget;

namespace penwick {

class AppScope;
class FlatButton;
class FrameClock;
class MindmapCanvas;
class ThemedLabel;

// Contract: the graph is read, built and laid out only while the tab is shown: a change of the
// entries, journals or links while it is hidden is picked up when it is shown again, and the
// frame clock pauses while it is hidden. Entries come from the shared entry snapshot, links from
// the backlink service, journals from the journal list state; a store that cannot be read keeps
// the graph as it was and is logged. Each frame of the clock runs one layout step; the clock
// stops when the layout says it is done. A node is opened (double-click, Enter) through the
// entry opener, and a failure shows in the shell's message bar.
class MindmapTab final : public QWidget {
public:
    explicit MindmapTab(AppScope& scope, QWidget* parent = nullptr);
    ~MindmapTab() override;

    MindmapScene& scene() { return scene_; }
    MindmapCanvas* canvas() const { return canvas_; }
    bool frameClockRunning() const;
    // What one frame of the clock does: one layout step, or stopping the clock.
    void stepFrame();

    // The menus' choices, as the user picks them.
    void chooseJournal(const std::optional<QString>& journalId);
    void chooseTag(const std::optional<QString>& tagName);
    void resetView();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBar();
    QWidget* buildEmptyNote();
    void scheduleRefresh();
    void refresh();
    void fillJournalMenu();
    void fillTagMenu();
    void showCounts();
    void runClock();
    void openEntry(const QString& entryId);

    // What the last refresh read, so an unchanged store is not read again.
    struct ReadMark {
        quint64 entries = 0;
        quint64 links = 0;
        QList<Journal> journals;
        std::optional<QString> journalFilter;
        std::optional<QString> tagFilter;
        friend bool operator==(const ReadMark&, const ReadMark&) = default;
    };

    AppScope& scope_;
    MindmapScene scene_;
    FrameClock* clock_ = nullptr;
    bool clockPaused_ = false;  // stopped by hiding, to go on when shown
    bool refreshPending_ = false;
    std::optional<ReadMark> lastRead_;

    FlatButton* journalButton_ = nullptr;
    QMenu* journalMenu_ = nullptr;
    FlatButton* tagButton_ = nullptr;
    QMenu* tagMenu_ = nullptr;
    ThemedLabel* counts_ = nullptr;
    QStackedWidget* body_ = nullptr;
    MindmapCanvas* canvas_ = nullptr;
};

} // namespace penwick
