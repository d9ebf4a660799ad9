#pragma once
// JournalListPanel: the leftmost panel of the window: the user's journals with their create,
// edit, favourite and delete actions, and the writing streak at its foot.

#include "ui/journals/create_journal_dialog.h"
#include "ui/journals/delete_journal_dialog.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace penwick {

class AppScope;
class JournalCard;
class StreakWidget;

// Contract: holds no state of its own; it renders the journal list and the streak of scope
// and forwards the user's intents, never waiting for them. 280 px wide on the surface colour:
// a header ("Journals" and a "New Journal" button), then a spinner while loading, the empty
// state "No journals yet" with "Create your first journal", or one JournalCard per journal in
// the list's order; the streak view at the foot in every case.
//
// Tapping a card selects its journal and loads its entries. Creating a journal selects it and
// loads its (empty) entry list, so the user lands in the journal just made. Editing keeps the
// old description or colour when none is given; deleting asks first. Failures of these
// actions leave the state as it was and go to the shell's message bar (UserMessageNotifier).
class JournalListPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 280;

    explicit JournalListPanel(AppScope& scope, QWidget* parent = nullptr);

    // What the panel shows now, for tests and previews.
    const QList<JournalCard*>& cards() const { return cards_; }
    StreakWidget* streakView() const { return streak_; }
    // The dialog opened last by the panel, while it is open.
    CreateJournalDialog* openJournalDialog() const { return journalDialog_; }
    DeleteJournalDialog* openDeleteDialog() const { return deleteDialog_; }

    void openCreateDialog();
    void openEditDialog(const Journal& journal);
    void confirmDelete(const Journal& journal);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    void renderJournals();
    void tapJournal(const QString& id);
    void toggleFavorite(const QString& id);

    AppScope& scope_;
    QStackedWidget* body_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QList<JournalCard*> cards_;
    StreakWidget* streak_ = nullptr;
    QPointer<CreateJournalDialog> journalDialog_;
    QPointer<DeleteJournalDialog> deleteDialog_;
};

} // namespace penwick
