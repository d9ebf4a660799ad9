/*
 * Builds a journal list panel over the shell fixture's scope and storage and gives the tests the
 * actions a user takes on it. showPanel must run before any other helper that reads panel; calling
 * it again replaces the panel. Cards are found by title through the panel's card list, and menus
 * are opened with each card's own button. Journal records can be written straight into the
 * journals box, bypassing the provider.
 */
#pragma once
// A journal list panel over real stores in a temporary directory, with helpers that act on it
// the way a user does.

#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "ui/journals/create_journal_dialog.h"
#include "ui/journals/journal_card.h"
#include "ui/journals/journal_list_panel.h"
#include "ui/shell/shell_fixture.h"
#include "ui/kit/round_icon_button.h"
#include "ui/theme/themed_label.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace penwick {

class JournalsFixture : public ShellFixture {
protected:
    void showPanel()
    {
        panel = std::make_unique<JournalListPanel>(scope);
        // The width is the panel's own constant; only the height is chosen here.
        panel->resize(JournalListPanel::kWidth, 700);
        panel->show();
        // If the wait fails, ASSERT returns from this helper only, and the test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    JournalCard* card(const QString& title) const
    {
        // The first card whose journal has this title is returned, or null if there is none;
        // titles within a test are kept unique.
        for (JournalCard* card : panel->cards())
            if (card->journal().title() == title)
                return card;
        return nullptr;
    }

    QStringList shownTitles() const
    {
        QStringList titles;
        for (JournalCard* card : panel->cards())
            titles.append(card->journal().title());
        return titles;
    }

    // A click on the card, away from its menu button.
    static void tap(JournalCard* card) { QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, card->height() / 2)); }

    // Opens the card's menu with its button and picks the item labelled label.
    static void pickFromMenu(JournalCard* card, const QString& label)
    {
        // The menu must show as soon as the button is clicked. A label with no matching item fails
        // the test without triggering anything.
        QTest::mouseClick(card->menuButton(), Qt::LeftButton);
        ASSERT_NE(card->menu(), nullptr);
        ASSERT_TRUE(card->menu()->isVisible());
        for (QAction* action : card->menu()->actions()) {
            if (action->text() == label) {
                // trigger() fires the action as a pick would, without a click on the menu; the
                // return then skips the FAIL below.
                action->trigger();
                return;
            }
        }
        FAIL() << "no menu item " << label.toStdString();
    }

    QStringList menuLabels(JournalCard* card)
    {
        QTest::mouseClick(card->menuButton(), Qt::LeftButton);
        QStringList labels;
        for (QAction* action : card->menu()->actions())
            labels.append(action->text());
        // The menu is closed so that it does not stay open over the test's later steps.
        card->menu()->close();
        return labels;
    }

    CreateJournalDialog* openNewJournalDialog()
    {
        auto* add = panel->findChild<QAbstractButton*>(QStringLiteral("newJournalButton"));
        // This helper returns a value, so EXPECT is used instead of ASSERT; callers check for a
        // null result themselves.
        EXPECT_NE(add, nullptr);
        if (!add)
            return nullptr;
        QTest::mouseClick(add, Qt::LeftButton);
        CreateJournalDialog* dialog = panel->openJournalDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // Stores a journal record exactly as given, as another program (or an older version) may
    // have left it, and reloads the list.
    void storeJournal(const QString& id, const QString& title, bool archived, bool encrypted, bool favorite)
    {
        // All records get the same colour and the same times; only the id, the title and the three
        // flags vary.
        storage.journalsBox().put(id, ValueMap{
                                          {QStringLiteral("id"), id},
                                          {QStringLiteral("title"), title},
                                          {QStringLiteral("description"), Value()},
                                          {QStringLiteral("color"), QStringLiteral("1ABC9C")},
                                          {QStringLiteral("icon"), Value()},
                                          {QStringLiteral("createdAt"), QStringLiteral("2026-12-01T10:00:00.000")},
                                          {QStringLiteral("modifiedAt"), QStringLiteral("2026-12-01T10:00:00.000")},
                                          {QStringLiteral("isEncrypted"), encrypted},
                                          {QStringLiteral("isArchived"), archived},
                                          {QStringLiteral("isFavorite"), favorite},
                                      });
    }

    // The fixture owns the panel, so the panel is destroyed with the fixture or on the next
    // showPanel.
    std::unique_ptr<JournalListPanel> panel;
};

} // namespace penwick
