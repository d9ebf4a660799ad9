/*
 * Loads fortune-cookie text from a directory and turns it into seeded benchmark journal entries.
 * The constructor splits each extensionless file into cookies and keeps the long ones. Every later
 * method draws from that list with a caller-supplied std::mt19937, so the same files and seed give
 * the same output. makeEntries advances a fixed clock and builds about 300 words of text per
 * entry. It adds title mentions and [[...]] links to earlier entries, picks tags, and stores the
 * text both as plain text and in the Delta form made by contentOf.
 */
#include "bench/journal_corpus.h"

#include "core/error.h"
#include "core/storage/json_codec.h"
#include "core/time/clock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace penwick::bench {

namespace {

// Tags are picked by random() modulo this list's size, so adding or removing a name changes the
// tags every seed produces.
const QStringList kTagNames = {QStringLiteral("work"),   QStringLiteral("family"), QStringLiteral("ideas"),
                               QStringLiteral("travel"), QStringLiteral("health"), QStringLiteral("books"),
                               QStringLiteral("music"),  QStringLiteral("dreams")};

qsizetype wordCount(const QString& text)
{
    // Static so the pattern is compiled once, since words() calls this on the whole growing text
    // after each appended cookie.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts).size();
}

// A title from the first words of a cookie: letters and spaces only, two to four words.
QString titleFrom(const QString& cookie, std::mt19937& random)
{
    static const QRegularExpression nonLetters(QStringLiteral("[^A-Za-z ]+"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList words = QString(cookie).replace(nonLetters, QStringLiteral(" ")).split(space, Qt::SkipEmptyParts);
    // take is 2, 3 or 4, and mid clamps to the words there are, so a one-word cookie gives a
    // one-word title.
    const int take = 2 + int(random() % 3);
    words = words.mid(0, take);
    QString title = words.join(QLatin1Char(' '));
    // Titles under three characters fall back to one fixed title, so several entries can share it.
    // This includes the empty title of a cookie with no letters.
    return title.size() >= 3 ? title : QStringLiteral("Untitled thoughts");
}

} // namespace

JournalCorpus::JournalCorpus(const QString& directory)
{
    const QDir dir(directory);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.contains(QLatin1Char('.')))
            continue;  // the .dat indexes and the .u8 copies
        QFile file(dir.filePath(name));
        // Unreadable files are skipped; only the total count below decides failure.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // A cookie is the text between lines holding only %. Trimmed cookies of 20 characters or
        // fewer are dropped.
        for (const QString& cookie : text.split(QStringLiteral("\n%\n"), Qt::SkipEmptyParts)) {
            const QString trimmed = cookie.trimmed();
            if (trimmed.size() > 20)
                cookies_.append(trimmed);
        }
    }
    // A missing or empty directory also ends here, which guarantees cookie() never takes a modulo
    // by zero.
    if (cookies_.size() < 1000) {
        throw Error(QStringLiteral("Found %1 fortune cookies in %2; install Debian's \"fortunes\" package "
                                   "(tools/install-deps.sh does).")
                        .arg(cookies_.size())
                        .arg(directory));
    }
}

QString JournalCorpus::cookie(std::mt19937& random) const
{
    // The 32-bit draw modulo the list size gives the index; the constructor's minimum of 1000
    // keeps the divisor nonzero.
    return cookies_[qsizetype(random() % std::uint32_t(cookies_.size()))];
}

QString JournalCorpus::words(int count, std::mt19937& random) const
{
    QString text;
    // Whole cookies are appended, separated by a blank line, until the count is reached, so the
    // text usually overshoots: at 290 words, a 40-word cookie brings it to 330.
    while (wordCount(text) < count)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + cookie(random);
    return text;
}

QString JournalCorpus::contentOf(const QString& plainText)
{
    ValueMap op;
    // A single insert operation holds the whole text plus the trailing newline a Delta document
    // ends with: "hi" becomes a list of one object whose insert is "hi\n".
    op.insert(QStringLiteral("insert"), plainText + QLatin1Char('\n'));
    return QString::fromUtf8(json::serialize(Value(ValueList{Value(op)})));
}

std::vector<JournalEntry> JournalCorpus::makeEntries(int count, const QStringList& journalIds, unsigned seed) const
{
    std::mt19937 random(seed);
    // A fixed clock makes creation times depend on the seed alone, not on the wall clock.
    FixedClock clock(LocalDateTime::fromParts(2023, 1, 1, 8, 0));
    std::vector<JournalEntry> entries;
    entries.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Each entry moves the clock on by 2 + (0..4) hours in microseconds: a draw giving 3 adds
        // 5 × 3,600,000,000.
        clock.advanceMicroseconds(qint64(2 + random() % 5) * 3'600'000'000LL);  // two to six hours
        // The order of random() calls in this loop is part of the seeded output; reordering them
        // changes every later entry.
        QString text = words(300, random);
        // i > 0 keeps entries nonempty before the modulo, and the mentioned entry is always an
        // earlier one. At i = 77 both this and the link below apply.
        if (i > 0 && i % 7 == 0) {
            const JournalEntry& other = entries[random() % entries.size()];
            text += QStringLiteral("\n\nThis reminds me of %1 again.").arg(other.title());
        }
        if (i > 0 && i % 11 == 0) {
            const JournalEntry& other = entries[random() % entries.size()];
            text += QStringLiteral("\n\nSee [[%1]].").arg(other.title());
        }
        QStringList tags;
        // Zero to three draws with duplicates dropped, so an entry has at most three distinct
        // tags.
        for (std::uint32_t t = random() % 4; t > 0; --t) {
            const QString& tag = kTagNames[qsizetype(random() % std::uint32_t(kTagNames.size()))];
            if (!tags.contains(tag))
                tags.append(tag);
        }
        // Journals are assigned round-robin, so journalIds must not be empty.
        const JournalEntry entry = JournalEntry::create(journalIds[i % journalIds.size()], titleFrom(cookie(random), random), clock);
        // The entry is created with only its journal and title, then copied with content, plain
        // text and tags under the same clock.
        entries.push_back(entry.copyWith({.content = contentOf(text), .plainText = text, .tags = tags}, clock));
    }
    return entries;
}

} // namespace penwick::bench
