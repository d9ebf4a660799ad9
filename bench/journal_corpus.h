#pragma once
// Journal entries made of real text nobody on this project wrote: Debian's fortune cookies,
// joined into entries of about 300 words, spread over journals, some mentioning the titles of
// others and some linking to them with [[...]]. The same seed gives the same entries.

#include "models/entry.h"

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace penwick::bench {

class JournalCorpus {
public:
    // Reads the fortunes under directory (one cookie per "%"-separated paragraph). Throws
    // penwick::Error naming the package when there are none.
    explicit JournalCorpus(const QString& directory = QStringLiteral("/usr/share/games/fortunes"));

    qsizetype cookieCount() const { return cookies_.size(); }

    // count entries in journals journal ids, created one every few hours from 2023 on.
    // Every 7th entry mentions another entry's title in its text; every 11th links one.
    std::vector<JournalEntry> makeEntries(int count, const QStringList& journalIds, unsigned seed) const;

    // About wordCount words of running text, for edits of an entry.
    QString words(int wordCount, std::mt19937& random) const;

    // The Delta form of plain text, as the editor stores it.
    static QString contentOf(const QString& plainText);

private:
    QString cookie(std::mt19937& random) const;

    QStringList cookies_;
};

} // namespace penwick::bench
