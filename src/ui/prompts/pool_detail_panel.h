#pragma once
// PoolDetailPanel: the selected pool in the prompts tab: its header with the export and "Get
// Prompt" buttons, the form that adds a prompt, and the pool's prompts as cards.

#include "models/journal_prompt.h"
#include "models/prompt_pool.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace penwick {

class AppScope;
class FlatButton;
class PromptCard;
class PromptChip;
class RoundIconButton;
class ThemedLabel;

// Contract: renders the selected pool of scope.prompts() on every change, reusing its prompt
// cards. Export copies the pool's document to the clipboard and says so through exported();
// save writes it into a directory the user chooses and says where through saved();
// "Get Prompt", disabled for a disabled pool, asks the tab through promptRequested(). The add
// form keeps its texts while hidden and across pools; its weight and cooldown start over each
// time it is shown; its check button adds a prompt of trimmed, non-empty text and hides it.
class PoolDetailPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PoolDetailPanel(AppScope& scope, QWidget* parent = nullptr);

    bool isAdding() const { return adding_; }
    void showAddForm();
    void hideAddForm();
    void addPrompt();

    FlatButton& getPromptButton() const { return *getPrompt_; }
    RoundIconButton& exportButton() const { return *export_; }
    RoundIconButton& saveButton() const { return *save_; }
    QPlainTextEdit& addTextField() const { return *addText_; }
    QLineEdit& addCategoryField() const { return *addCategory_; }
    QLineEdit& addWeightField() const { return *addWeight_; }
    QLineEdit& addCooldownField() const { return *addCooldown_; }
    QList<PromptCard*> cards() const { return cards_; }
    QList<PromptChip*> headerChips() const;

signals:
    void promptRequested(const QString& poolId);
    void exported();
    void saved(const QString& path);

private:
    void render();
    void exportPool();
    void savePool();

    AppScope& scope_;
    std::optional<QString> poolId_;
    bool adding_ = false;
    double weight_ = 1.0;
    std::optional<qint64> cooldown_;

    ThemedLabel* name_;
    PromptChip* modeChip_;
    PromptChip* countChip_;
    PromptChip* disabledChip_;
    RoundIconButton* export_;
    RoundIconButton* save_;
    FlatButton* getPrompt_;
    QWidget* addForm_;
    QPlainTextEdit* addText_;
    QLineEdit* addCategory_;
    QLineEdit* addWeight_;
    QLineEdit* addCooldown_;
    QStackedWidget* body_;
    QVBoxLayout* cardColumn_;
    FlatButton* addPromptButton_;
    QList<PromptCard*> cards_;
};

} // namespace penwick
