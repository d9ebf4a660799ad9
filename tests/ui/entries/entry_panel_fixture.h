/*
 * selectJournal has to run before addEntry, because addEntry reads the selected journal's id from
 * the journal state. SetUp creates the panel at its fixed width and waits until it is exposed, so
 * visibility and geometry checks mean something. The lookup helpers search the panel's children by
 * object name or class. The card lookups see visible cards only, so a card hidden by a filter or
 * by multi-select mode counts as absent.
 */
#pragma once
// The entry list panel over real stores in a temporary directory, with a selected journal and
// a quick way to store entries with tags, moods, pins and bookmarks.

#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "ui/entries/entry_card.h"
#include "ui/entries/entry_list_panel.h"
#include "ui/shell/shell_fixture.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace penwick {

class EntryPanelFixture : public ShellFixture {
protected:
    // Tests fill these fields positionally as title, tags, plain text, mood, pinned, bookmarked,
    // so reordering the members changes every call that passes more than a title.
    struct EntryFields {
        QString title;
        QStringList tags{};
        std::optional<QString> plainText{};
        std::optional<EntryMood> mood{};
        bool pinned = false;
        bool bookmarked = false;
    };

    void SetUp() override
    {
        ShellFixture::SetUp();
        panel = std::make_unique<EntryListPanel>(scope);
        panel->resize(EntryListPanel::kWidth, 700);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    QString selectJournal(const QString& title = QStringLiteral("Travel"))
    {
        // The optional journal fields stay empty; loading the new journal's entries makes them
        // available to the panel.
        const QString id = scope.journals().createJournal(title, std::nullopt, std::nullopt, std::nullopt).id();
        scope.entries().loadEntries(id);
        return id;
    }

    // Stores an entry with these fields in the selected journal, created a minute after the last.
    JournalEntry addEntry(const EntryFields& fields)
    {
        // 60,000,000 microseconds is one minute, so each entry is strictly newer than the one
        // before and date orders are deterministic.
        clock.advanceMicroseconds(60'000'000);
        const QString journalId = *scope.journals().state().selectedJournalId();
        // The entry is created with only its title; the other fields are applied in one update
        // through copyWith, which takes the clock.
        const JournalEntry created = scope.entries().createEntry(journalId, fields.title);
        EntryChanges changes;
        changes.tags = fields.tags;
        changes.plainText = fields.plainText;
        changes.mood = fields.mood;
        changes.isPinned = fields.pinned;
        changes.isBookmarked = fields.bookmarked;
        scope.entries().updateEntry(created.copyWith(changes, clock));
        // Returns the copy held in the entry state rather than the created one, so it carries the
        // applied changes; the dereference requires the updated entry to be in that list.
        return *std::find_if(scope.entries().state().entries().begin(), scope.entries().state().entries().end(),
                             [&](const JournalEntry& e) { return e.id() == created.id(); });
    }

    template <class T = QWidget>
    T* child(const char* name) const
    {
        // Returns nullptr when no child of type T has this name.
        return panel->findChild<T*>(QString::fromLatin1(name));
    }

    QString footer() const { return child<QLabel>("footer")->text(); }

    // The cards on show, top to bottom.
    QList<EntryCard*> shownCards() const
    {
        QList<EntryCard*> out;
        for (EntryCard* card : panel->findChildren<EntryCard*>())
            if (card->isVisible())
                out.append(card);
        std::sort(out.begin(), out.end(), [](EntryCard* a, EntryCard* b) { return a->y() < b->y(); });
        return out;
    }

    EntryCard* cardFor(const QString& entryId) const
    {
        // Returns nullptr both when no card for the id exists and when its card is hidden.
        for (EntryCard* card : shownCards())
            if (card->entryId() == entryId)
                return card;
        return nullptr;
    }

    std::unique_ptr<EntryListPanel> panel;
};

} // namespace penwick
