/*
 * Makes journal entries deterministically from one 64-bit Mersenne Twister. Ids, word runs,
 * sentences and whole entry maps all draw from that one stream, so the same seed and the same
 * order of calls give the same entries. The constructor draws five journal ids first, and each
 * entry picks its journal from among them. Since every draw advances the shared stream, changing
 * how many draws one entry takes shifts every later id and entry.
 */
#include "bench/entry_records.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <array>

namespace penwick::bench {

namespace {

// Mostly English; one word in eight carries the accents, scripts and emoji real journals have.
const std::array<const char*, 24> kAsciiWords = {
    "the", "morning", "walk", "river", "coffee", "quiet", "rain", "again", "and", "with", "friends", "garden",
    "letter", "tired", "happy", "train", "window", "light", "bread", "music", "we", "talked", "about", "it"};
const std::array<const char*, 16> kOtherWords = {
    "café", "naïve", "Grüße", "mañana", "crème", "Zürich", "déjà", "résumé",
    "日記", "散歩", "привет", "дом", "χαρά", "שלום", "🌿", "☕"};

const std::array<const char*, 8> kTags = {"travel", "family", "work", "ideas", "health", "books", "día", "夢"};
const std::array<const char*, 5> kMoods = {"calm", "happy", "tired", "anxious", "grateful"};

constexpr qint64 kFirstCreated = 1767348672123;  // 2026-01-02T10:11:12.123 UTC

// Formatting in UTC keeps the text independent of the machine's time zone.
QString timestamp(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace

EntryGenerator::EntryGenerator(std::uint64_t seed) : rng_(seed)
{
    for (int i = 0; i < 5; ++i)
        journalIds_.push_back(nextUuid());
}

QString EntryGenerator::nextUuid()
{
    // Two 64-bit draws, each padded to 16 hex digits, give 32 digits.
    const std::uint64_t hi = rng_();
    const std::uint64_t lo = rng_();
    // Hex digit 12 is dropped and replaced by the literal 4, so the third group is 4 followed by
    // digits 13 to 15. The result is 36 characters: 32 digits and four dashes.
    const QString hex = QStringLiteral("%1%2").arg(hi, 16, 16, QLatin1Char('0')).arg(lo, 16, 16, QLatin1Char('0'));
    // Version 4 layout: 8-4-4-4-12 with the version nibble set.
    return QStringLiteral("%1-%2-4%3-%4-%5")
        .arg(hex.mid(0, 8), hex.mid(8, 4), hex.mid(13, 3), hex.mid(16, 4), hex.mid(20, 12));
}

QString EntryGenerator::words(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QString::fromUtf8(rng_() % 8 == 0 ? kOtherWords[rng_() % kOtherWords.size()]
                                                     : kAsciiWords[rng_() % kAsciiWords.size()]));
    return out.join(QLatin1Char(' '));
}

QString EntryGenerator::sentence()
{
    // A sentence has 6 to 15 words, so s is never empty when s[0] is upper-cased.
    QString s = words(6 + int(rng_() % 10));
    s[0] = s[0].toUpper();
    return s + QLatin1String(". ");
}

Value EntryGenerator::makeEntry(const QString& id, int revision)
{
    QString title = words(3 + int(rng_() % 4));
    title[0] = title[0].toUpper();

    // Two paragraphs of about 125 UTF-8 bytes together; the body is stored twice, as Delta
    // operations and as plain text, which is what brings an entry to about 1 KB.
    const qsizetype target = 75 + qsizetype(rng_() % 100);
    QString first;
    QString second;
    // Whole sentences are appended until each half reaches target/2 UTF-8 bytes, so a paragraph
    // may overshoot by up to one sentence. With a target of 75, each half needs at least 37 bytes.
    while (first.toUtf8().size() < target / 2)
        first += sentence();
    while (second.toUtf8().size() < target / 2)
        second += sentence();
    const QString emphasis = words(2);

    // Op order: the title, a newline with the header attribute that makes the title a heading, the
    // first paragraph, the bold emphasis words, then the second paragraph. plainText below keeps
    // the same order without the formatting.
    QJsonArray ops;
    ops.append(QJsonObject{{QStringLiteral("insert"), title}});
    ops.append(QJsonObject{{QStringLiteral("attributes"), QJsonObject{{QStringLiteral("header"), 2}}},
                           {QStringLiteral("insert"), QStringLiteral("\n")}});
    ops.append(QJsonObject{{QStringLiteral("insert"), first + QLatin1Char('\n')}});
    ops.append(QJsonObject{{QStringLiteral("attributes"), QJsonObject{{QStringLiteral("bold"), true}}},
                           {QStringLiteral("insert"), emphasis}});
    ops.append(QJsonObject{{QStringLiteral("insert"), QLatin1Char(' ') + second + QLatin1Char('\n')}});
    const QString content = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("ops"), ops}}).toJson(QJsonDocument::Compact));
    const QString plainText = title + QLatin1Char('\n') + first + QLatin1Char('\n') + emphasis + QLatin1Char(' ') + second;

    QStringList tags;
    // This draws 0 to 3 tags with repeats allowed, so one entry may carry the same tag twice.
    for (int i = int(rng_() % 4); i > 0; --i)
        tags.append(QString::fromUtf8(kTags[rng_() % kTags.size()]));
    // About one entry in three gets a null mood.
    const Value mood = rng_() % 3 == 0 ? Value() : Value(QString::fromUtf8(kMoods[rng_() % kMoods.size()]));

    // Creation falls within 400 days after kFirstCreated. Modification adds one hour per revision
    // plus up to ten minutes, so revision 1 lands 60 to 70 minutes after creation.
    const qint64 created = kFirstCreated + qint64(rng_() % (400ULL * 24 * 3600 * 1000));
    const qint64 modified = created + qint64(revision) * 3600 * 1000 + qint64(rng_() % 600000);

    return ValueMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("journalId"), journalIds_[rng_() % journalIds_.size()]},
        {QStringLiteral("title"), title},
        {QStringLiteral("content"), content},
        {QStringLiteral("plainText"), plainText},
        {QStringLiteral("tags"), tags},
        {QStringLiteral("mood"), mood},
        {QStringLiteral("isPinned"), rng_() % 10 == 0},
        {QStringLiteral("isBookmarked"), rng_() % 10 == 0},
        {QStringLiteral("createdAt"), timestamp(created)},
        {QStringLiteral("modifiedAt"), timestamp(modified)},
    };
}

std::vector<EntryRecord> EntryGenerator::makeEntries(int count)
{
    std::vector<EntryRecord> out;
    // Entries made here use revision 0.
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString id = nextUuid();
        out.push_back({StoreKey(id), makeEntry(id)});
    }
    return out;
}

} // namespace penwick::bench
