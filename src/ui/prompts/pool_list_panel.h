#pragma once
// PoolListPanel: the left column of the prompts tab: the title, the add menu (a new pool, an
// import, the starter packs) and the pools in priority order.

#include <QWidget>

#include <QList>

class QMenu;
class QStackedWidget;
class QVBoxLayout;

namespace penwick {

class AppScope;
class PoolTile;
class RoundIconButton;

// Contract: renders the pools of scope.prompts() on every change, reusing its tiles; a tile's
// click selects its pool and its eye toggles it. The add menu lists "New Pool", "Import from
// JSON", the caption "Starter Packs" and one entry per starter pack; a starter pack is loaded
// here, the other choices and a tile's "Edit" and "Delete" go to the tab through the signals.
class PoolListPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PoolListPanel(AppScope& scope, QWidget* parent = nullptr);

    // Acts on an add-menu value: "new", "import", or "starter_" and a pack key.
    void chooseMenuValue(const QString& value);
    // The add menu as it opens; the caller runs it.
    QMenu* buildAddMenu();

    RoundIconButton& addButton() const { return *add_; }
    QList<PoolTile*> tiles() const;

signals:
    void newPoolRequested();
    void importRequested();
    void editRequested(const QString& poolId);
    void deleteRequested(const QString& poolId);

private:
    void render();
    void openAddMenu();

    AppScope& scope_;
    RoundIconButton* add_;
    QStackedWidget* body_;
    QVBoxLayout* tileColumn_;
    QList<PoolTile*> tiles_;
};

} // namespace penwick
