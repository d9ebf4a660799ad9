#pragma once
// PoolTile: one pool in the prompts tab's pool list: its name and description, whether it is
// enabled, and the selection; a click selects it, the eye toggles it, a secondary click opens
// its menu.

#include "models/prompt_pool.h"

#include <QWidget>

class QMenu;

namespace penwick {

class RoundIconButton;
class ThemedLabel;

// Contract: shows the pool given last to display(): the name on one line (ellipsis when too long;
// text colour when enabled, muted when disabled), the description on one line below it in muted
// text when there is one, and at the right an eye (open in the accent colour when enabled,
// crossed out in muted text when disabled). The selected tile has an accent-tinted background
// and a 3 px accent bar on its left edge. Signals carry the pool's id; the tab acts on them.
class PoolTile final : public QWidget {
    Q_OBJECT
public:
    explicit PoolTile(QWidget* parent = nullptr);

    void display(const PromptPool& pool, bool selected);
    const QString& poolId() const { return poolId_; }
    bool isSelected() const { return selected_; }
    RoundIconButton& eye() const { return *eye_; }

    // The context menu with "Edit", "Disable" or "Enable", "Delete" for the pool shown now;
    // the caller runs it.
    QMenu* buildMenu();

signals:
    void selectRequested(const QString& poolId);
    void toggleRequested(const QString& poolId);
    void editRequested(const QString& poolId);
    void deleteRequested(const QString& poolId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString poolId_;
    bool selected_ = false;
    bool enabled_ = true;
    ThemedLabel* name_;
    ThemedLabel* description_;
    RoundIconButton* eye_;
};

} // namespace penwick
