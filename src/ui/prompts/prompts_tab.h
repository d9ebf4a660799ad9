#pragma once
// PromptsTab: the Prompts tab of the main window, where the user keeps prompt pools and draws
// prompts from them: the pool list, the selected pool's detail, and the dialogs they open.

#include <QWidget>

#include <chrono>

class QStackedWidget;
class QTimer;

namespace penwick {

class AppScope;
class JournalPrompt;
class MessageBar;
class PoolDetailPanel;
class PoolListPanel;

// Contract: shows the state of scope.prompts(): the pool list panel (250 wide), a divider, and
// the detail of the selected pool or, without one, "Select a prompt pool". Failures go to the
// shell's message bar ("Import failed: ...", "No available prompts (all may be on cooldown)",
// "Select a journal first"); the copy of a pool's document is confirmed in the tab's own bar in
// the success colour for kNoticeTime. Dialogs open window-modal without blocking.
class PromptsTab final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPoolListWidth = 250;
    static constexpr std::chrono::milliseconds kNoticeTime{4000};

    explicit PromptsTab(AppScope& scope, QWidget* parent = nullptr);

    PoolListPanel& poolList() const { return *poolList_; }
    PoolDetailPanel& detail() const { return *detail_; }
    MessageBar& noticeBar() const { return *notice_; }

    // The intents the panels hand up, each opening its dialog or running its flow.
    void openNewPoolDialog();
    void openEditPoolDialog(const QString& poolId);
    void openDeletePoolDialog(const QString& poolId);
    void openImportDialog();
    void importText(const QString& text);
    void getPrompt(const QString& poolId);
    void writeEntry(const JournalPrompt& prompt);

private:
    void render();
    void showNotice(const QString& text);
    std::optional<QString> readDocumentFile();

    AppScope& scope_;
    PoolListPanel* poolList_;
    PoolDetailPanel* detail_;
    QStackedWidget* detailStack_;
    MessageBar* notice_;
    QTimer* noticeTimer_;
};

} // namespace penwick
