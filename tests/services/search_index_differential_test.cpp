// Replays random edits through two SearchService instances and through a plain reference that
// follows the index rules step by step (visit every posting key on removal, read and write list
// by list, walk every key for prefixes), and checks that the store and the search scores agree.

#include "search_fixture.h"
#include "services/tokenizer.h"

#include <QList>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace penwick::testing {
namespace {

class ReferenceIndex {
public:
    std::map<QString, Value> store;

    void index(const JournalEntry& entry)
    {
        remove(entry.id());
        indexSingle(entry);
    }

    void indexSingle(const JournalEntry& entry)
    {
        QString text = entry.title() + " ";
        if (entry.plainText())
            text += *entry.plainText() + " ";
        for (const QString& tag : entry.tags())
            text += tag + " ";
        QStringList words;
        for (const QString& token : tokenize(text)) {
            if (!words.contains(token.left(253)))
                words.append(token.left(253));
        }
        for (const QString& word : words) {
            const QString key = "w:" + word;
            QStringList ids = store.count(key) ? store[key].toTextList() : QStringList();
            if (ids.contains(entry.id()))
                continue;
            ids.append(entry.id());
            store[key] = ids;
        }
        store["meta:" + entry.id()] =
            ValueMap{{"journalId", entry.journalId()}, {"title", entry.title()}, {"date", entry.createdAt().toIso8601()}};
    }

    void remove(const QString& id)
    {
        for (auto it = store.begin(); it != store.end();) {
            if (!it->first.startsWith("w:")) {
                ++it;
                continue;
            }
            QStringList ids = it->second.toTextList();
            const qsizetype at = ids.indexOf(id);
            if (at >= 0) {
                ids.removeAt(at);
                if (ids.isEmpty()) {
                    it = store.erase(it);
                    continue;
                }
                it->second = ids;
            }
            ++it;
        }
        store.erase("meta:" + id);
    }

    // (title, score, date) of every hit, best first, from the plain scoring walk.
    QList<std::tuple<QString, double, LocalDateTime>> search(const QString& query,
                                                             const std::map<QString, JournalEntry>& entries) const
    {
        const QStringList tokens = tokenize(query);
        QList<QString> ids;
        QList<double> scores;
        const auto add = [&](const QStringList& list, double points) {
            for (const QString& id : list) {
                qsizetype at = ids.indexOf(id);
                if (at < 0) {
                    at = ids.size();
                    ids.append(id);
                    scores.append(0.0);
                }
                scores[at] += points;
            }
        };
        for (const QString& token : tokens) {
            const QString word = token.left(253);
            if (const auto it = store.find("w:" + word); it != store.end())
                add(it->second.toTextList(), 1.0);
            for (const auto& [key, value] : store) {
                if (key.startsWith("w:") && key.size() > word.size() + 2 && key.mid(2).startsWith(word))
                    add(value.toTextList(), 0.5);
            }
        }
        QList<std::tuple<QString, double, LocalDateTime>> hits;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const auto it = entries.find(ids[i]);
            if (it != entries.end())
                hits.append({it->second.title(), scores[i] / double(tokens.size()), it->second.createdAt()});
        }
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
            if (std::get<1>(a) != std::get<1>(b))
                return std::get<1>(a) > std::get<1>(b);
            return std::get<2>(a) > std::get<2>(b);
        });
        return hits.mid(0, 100);
    }
};

TEST_F(SearchTest, RandomEditsLeaveTheSameStoreAndScoresAsThePlainRules)
{
    const QStringList vocabulary = {"cat", "cats", "category", "dog", "do", "dogma", "sun", "sunny", "x", "Tree",
                                    "trees", "café", QString(260, 'l'), QString(253, 'l') + "x", QString(100, 'l')};
    std::mt19937 random(20240305);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto words = [&](int most) {
        QStringList chosen;
        for (int i = pick(most + 1); i > 0; --i)
            chosen.append(vocabulary[pick(int(vocabulary.size()))]);
        return chosen;
    };

    SearchService other(storage);
    SearchService* services[] = {service.get(), &other};
    ReferenceIndex reference;
    std::map<QString, JournalEntry> entries;

    for (int step = 0; step < 400; ++step) {
        SearchService& through = *services[pick(2)];
        const QString id = QStringLiteral("id%1").arg(pick(8));
        const int op = pick(100);
        if (op < 60) {
            const std::optional<QString> plainText =
                pick(5) == 0 ? std::nullopt : std::optional<QString>(words(6).join(' '));
            const QStringList tags = words(2);
            const JournalEntry entry = makeEntry(id, words(2).join(' '), plainText, tags, kNoon.addDays(pick(3)),
                                                 QStringLiteral("j%1").arg(pick(2)));
            storage.entriesBox().put(id, entry.toJson());
            entries.insert_or_assign(id, entry);
            through.indexEntry(entry);
            reference.index(entry);
        } else if (op < 88) {
            if (pick(2) == 0) {
                storage.entriesBox().deleteKey(id);
                entries.erase(id);
            }
            through.removeFromIndex(id);
            reference.remove(id);
        } else if (op < 96) {
            through.buildIndex();
            reference.store.clear();
            for (const auto& [key, entry] : entries)
                reference.indexSingle(entry);
        } else {
            index().clear();  // as the settings tab does
            reference.store.clear();
        }

        const QList<StoreKey> keys = index().keys();
        ASSERT_EQ(keys.size(), qsizetype(reference.store.size())) << "step " << step;
        auto expected = reference.store.begin();
        for (const StoreKey& key : keys) {
            ASSERT_EQ(key.text(), expected->first) << "step " << step;
            if (key.text().startsWith("w:"))
                ASSERT_EQ(index().get(key).toTextList(), expected->second.toTextList()) << "step " << step;
            else
                ASSERT_EQ(index().get(key).toMap(), expected->second.toMap()) << "step " << step;
            ++expected;
        }

        const QString query = words(3).join(' ');
        QList<std::tuple<QString, double, LocalDateTime>> found;
        for (const SearchResult& result : services[pick(2)]->search(query))
            found.append({result.title(), result.score(), result.date()});
        ASSERT_EQ(found, tokenize(query).isEmpty() ? decltype(found)() : reference.search(query, entries))
            << "step " << step << " query " << query.toStdString();
    }
}

} // namespace
} // namespace penwick::testing
