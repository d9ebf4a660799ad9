#pragma once
// EditorStatusBar: the foot of the editor: the daily word goal with its progress, the word and
// character counts, the reading time, the "Inspire Me" link and whether the entry is saved.
// Private to the editor.

#include "ui/editor/text_counts.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace penwick {
class FlatButton;
} // namespace penwick

namespace penwick::editor {

class GoalProgressBar;

// Contract: shows what it was last given and nothing else; the editor tab gives the counts after
// every load and content change, the goal after every settings change and the saved state after
// every edit and save.
class EditorStatusBar final : public QWidget {
    Q_OBJECT
public:
    explicit EditorStatusBar(QWidget* parent = nullptr);

    void setCounts(const TextCounts& counts);
    // goalWords: the daily goal, or none to hide the goal row.
    void setGoal(std::optional<qint64> goalWords);
    void setDirty(bool dirty);

signals:
    void inspireMeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshGoal();
    void restyle();

    TextCounts counts_;
    std::optional<qint64> goal_;
    bool dirty_ = false;

    QWidget* goalRow_;
    GoalProgressBar* progress_;
    QLabel* goalIcon_;
    QLabel* goalLabel_;
    QLabel* words_;
    QLabel* characters_;
    QLabel* readingTime_;
    FlatButton* inspireMe_;
    QLabel* saved_;
};

} // namespace penwick::editor
