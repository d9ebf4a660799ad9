#include "services/auto_tagger.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace penwick {

const QString AutoTagger::kFrequency = QStringLiteral("frequency");
const QString AutoTagger::kEntity = QStringLiteral("entity");
const QString AutoTagger::kBigram = QStringLiteral("bigram");
const QString AutoTagger::kDate = QStringLiteral("date");

TagSuggestion::TagSuggestion(QString tag, double score, QString source)
    : tag_(std::move(tag)), score_(score), source_(std::move(source))
{
}

QString TagSuggestion::toString() const
{
    // Whole scores keep one decimal ("3.0"), others the shortest form that reads back ("4.5").
    const bool whole = std::isfinite(score_) && std::floor(score_) == score_ && std::fabs(score_) < 1e21;
    const QString score = whole ? QString::number(score_, 'f', 1)
                                : QString::number(score_, 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("TagSuggestion(%1, score=%2, source=%3)").arg(tag_, score, source_);
}

namespace {

// Words too common to say anything about an entry.
constexpr const char* kStopWords[] = {
    "the", "a", "an", "and", "or", "but", "in", "on", "at", "to", "for", "of", "with", "by", "from",
    "is", "it", "that", "this", "was", "are", "be", "have", "has", "had", "not", "what", "all", "were",
    "we", "when", "your", "can", "there", "use", "each", "which", "do", "how", "their", "if", "will",
    "up", "about", "out", "them", "then", "she", "many", "some", "so", "these", "would", "other",
    "into", "been", "who", "its", "just", "also", "could", "after", "more", "no", "only", "very", "i",
    "me", "my", "he", "him", "his", "her", "they", "you", "did", "does", "am", "being", "because",
    "as", "until", "while", "during", "before", "between", "through", "above", "below", "over",
    "under", "again", "further", "once", "here", "where", "why", "both", "few", "most", "own", "same",
    "than", "too", "such", "should", "now", "may", "might", "shall", "must", "need", "get", "got",
    "going", "went", "come", "came", "make", "made", "take", "took", "give", "gave", "tell", "told",
    "say", "said", "know", "knew", "think", "thought", "see", "saw", "want", "look", "find", "found",
    "put", "still", "even", "back", "well", "much", "like", "don", "didn", "doesn", "won", "isn",
    "aren", "wasn", "weren", "hasn", "haven", "hadn", "couldn", "shouldn", "wouldn", "really", "thing",
    "things", "something", "nothing", "everything", "today", "tomorrow", "yesterday", "always",
    "never", "sometimes",
};
static_assert(std::size(kStopWords) == 171);

// Capitalised words that are never the start or part of a name; compared case-sensitively.
constexpr const char* kEntityExclusions[] = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December", "Mr", "Mrs", "Ms", "Dr", "Prof",
};
static_assert(std::size(kEntityExclusions) == 24);

template <std::size_t N>
QSet<QString> setOf(const char* const (&words)[N])
{
    QSet<QString> set;
    set.reserve(qsizetype(N));
    for (const char* word : words)
        set.insert(QString::fromLatin1(word));
    return set;
}

const QSet<QString>& stopWords()
{
    static const QSet<QString> set = setOf(kStopWords);
    return set;
}

const QSet<QString>& entityExclusions()
{
    static const QSet<QString> set = setOf(kEntityExclusions);
    return set;
}

// \w: an ASCII letter, digit or underscore.
inline bool isWordChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// \s as ECMAScript reads it: tab, line feed, vertical tab, form feed, carriage return, the
// byte-order mark, every space separator, and the line and paragraph separators.
inline bool isSpace(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return c == 0x00A0 || c == 0xFEFF || c == 0x2028 || c == 0x2029
        || QChar::category(char32_t(c)) == QChar::Separator_Space;
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return isSpace(ch.unicode()); });
}

// The words of the frequency and word-pair rules: the text lower-cased, with every character
// that is neither a word character nor white space deleted, split on runs of white space.
// Deleting does not separate: "don't" becomes "dont". Each distinct word gets a number in the
// order of first appearance and is stored once.
class PreparedWords {
public:
    struct Word {
        QString text;
        int count = 0;
        bool isStopWord = false;
    };

    explicit PreparedWords(const QString& text)
    {
        // Lower-casing and deleting in one pass. Outside ASCII only two characters lower-case to
        // a word character: the Kelvin sign to "k", and the capital I with dot above to "i"
        // followed by a combining dot, which is deleted. Every other character outside ASCII is
        // either white space or deleted, before and after lower-casing alike.
        QVarLengthArray<char16_t, 64> word;
        // Keys are views of the words' own text, which stays put however words_ grows.
        QHash<QStringView, int> numbers;
        sequence_.reserve(text.size() / 6 + 1);
        auto endWord = [&] {
            if (word.isEmpty())
                return;
            const QStringView key(word.constData(), word.size());
            auto it = numbers.constFind(key);
            if (it == numbers.constEnd()) {
                QString stored = key.toString();
                const bool isStopWord = stopWords().contains(stored);
                words_.append({stored, 0, isStopWord});
                it = numbers.insert(QStringView(words_.constLast().text), int(words_.size() - 1));
            }
            ++words_[*it].count;
            sequence_.append(*it);
            word.clear();
        };
        for (const QChar ch : text) {
            char16_t c = ch.unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + (u'a' - u'A'));
            else if (c == 0x212A)
                c = u'k';
            else if (c == 0x0130)
                c = u'i';
            if (isWordChar(c))
                word.append(c);
            else if (isSpace(c))
                endWord();
        }
        endWord();
    }

    // Each distinct word, in order of first appearance.
    const QList<Word>& distinct() const { return words_; }
    // The number of every word, in text order.
    const QList<int>& sequence() const { return sequence_; }

private:
    QList<Word> words_;
    QList<int> sequence_;
};

// Counts texts, remembering the order in which each was first seen.
class OrderedCounts {
public:
    void add(const QString& key)
    {
        const auto it = index_.constFind(key);
        if (it != index_.constEnd()) {
            ++counts_[*it].second;
            return;
        }
        index_.insert(key, counts_.size());
        counts_.append({key, 1});
    }
    const QList<std::pair<QString, int>>& inOrder() const { return counts_; }

private:
    QHash<QString, qsizetype> index_;
    QList<std::pair<QString, int>> counts_;
};

// The candidate suggestions by tag, in the order each tag was first put; replacing a
// candidate keeps its place.
class Candidates {
public:
    void put(const TagSuggestion& suggestion)
    {
        if (const auto it = index_.constFind(suggestion.tag()); it != index_.constEnd()) {
            items_[*it] = suggestion;
            return;
        }
        index_.insert(suggestion.tag(), items_.size());
        items_.append(suggestion);
    }
    // Puts suggestion unless its tag is held with a score at least as high.
    void putIfHigher(const TagSuggestion& suggestion)
    {
        const auto it = index_.constFind(suggestion.tag());
        if (it == index_.constEnd() || suggestion.score() > items_[*it].score())
            put(suggestion);
    }
    QList<TagSuggestion> take() { return std::move(items_); }

private:
    QHash<QString, qsizetype> index_;
    QList<TagSuggestion> items_;
};

// Repeated words of four or more letters: the count is the score.
void extractFrequencyTags(const PreparedWords& words, Candidates& candidates)
{
    for (const PreparedWords::Word& word : words.distinct()) {
        if (word.count >= 2 && word.text.size() >= 4 && !word.isStopWord)
            candidates.put(TagSuggestion(word.text, double(word.count), AutoTagger::kFrequency));
    }
}

// Repeated pairs of neighbouring words of three or more letters: 1.5 times the count is the score.
void extractBigrams(const PreparedWords& words, Candidates& candidates)
{
    const QList<PreparedWords::Word>& distinct = words.distinct();
    QList<int> kept;
    kept.reserve(words.sequence().size());
    for (int number : words.sequence()) {
        const PreparedWords::Word& word = distinct[number];
        if (word.text.size() >= 3 && !word.isStopWord)
            kept.append(number);
    }
    if (kept.size() < 2)
        return;

    // Each pair as the numbers of its two words, counted in order of first appearance.
    QHash<quint64, qsizetype> index;
    index.reserve(kept.size());
    QList<std::pair<quint64, int>> pairs;
    for (qsizetype i = 0; i + 1 < kept.size(); ++i) {
        const quint64 pair = (quint64(quint32(kept[i])) << 32) | quint32(kept[i + 1]);
        const auto it = index.constFind(pair);
        if (it != index.constEnd()) {
            ++pairs[*it].second;
        } else {
            index.insert(pair, pairs.size());
            pairs.append({pair, 1});
        }
    }
    for (const auto& [pair, count] : pairs) {
        if (count < 2)
            continue;
        const QString tag = distinct[int(pair >> 32)].text + u' ' + distinct[int(pair & 0xFFFFFFFFu)].text;
        candidates.putIfHigher(TagSuggestion(tag, 1.5 * count, AutoTagger::kBigram));
    }
}

// The word with its non-word characters deleted, when that starts with a capital A to Z, has
// two or more characters and is no weekday, month or title; otherwise empty.
QString nameWord(QStringView word)
{
    // Most words fail on their first word character; only capitalised ones are copied.
    const auto first = std::find_if(word.begin(), word.end(), [](QChar ch) { return isWordChar(ch.unicode()); });
    if (first == word.end() || first->unicode() < u'A' || first->unicode() > u'Z')
        return {};
    QString cleaned;
    for (auto it = first; it != word.end(); ++it) {
        if (isWordChar(it->unicode()))
            cleaned.append(*it);
    }
    if (cleaned.size() < 2 || entityExclusions().contains(cleaned))
        return {};
    return cleaned;
}

// Runs of capitalised words after the first word of a sentence: three plus the count is the
// score. A sentence ends at a '.', '!' or '?' followed by white space, which is where a
// white-space separated word ends in one of them; a line break alone ends nothing.
void extractEntities(const QString& text, Candidates& candidates)
{
    OrderedCounts counts;
    QString name;
    auto endName = [&] {
        if (name.isEmpty())
            return;
        const QString lower = name.toLower();
        if (lower.size() >= 2 && !stopWords().contains(lower))
            counts.add(lower);
        name.clear();
    };

    bool firstOfSentence = true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && isSpace(text[i].unicode()))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && !isSpace(text[i].unicode()))
            ++i;
        const QStringView word = QStringView(text).sliced(start, i - start);
        if (!firstOfSentence) {
            const QString part = nameWord(word);
            if (part.isEmpty()) {
                endName();
            } else {
                if (!name.isEmpty())
                    name.append(u' ');
                name.append(part);
            }
        }
        const char16_t last = word.back().unicode();
        firstOfSentence = (last == u'.' || last == u'!' || last == u'?') && i < n;
        if (firstOfSentence)
            endName();
    }
    endName();

    for (const auto& [found, count] : counts.inOrder())
        candidates.putIfHigher(TagSuggestion(found, 3.0 + count, AutoTagger::kEntity));
}

// The date and time patterns, and the weekday pattern, compiled once per process. They are
// matched against asciiFolded(text), so they are written in lower case and need no
// case-insensitive matching.
struct DatePatterns {
    QList<QRegularExpression> dates;
    QRegularExpression weekday;
};

const DatePatterns& datePatterns()
{
    static const DatePatterns patterns = [] {
        DatePatterns p;
        const QString sources[] = {
            QStringLiteral(R"(\b\d{4}-\d{2}-\d{2}\b)"),
            QStringLiteral(R"(\b\d{1,2}/\d{1,2}/\d{2,4}\b)"),
            QStringLiteral(R"(\b(?:jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|jun(?:e)?|jul(?:y)?)"
                           R"(|aug(?:ust)?|sep(?:tember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?))"
                           R"(\s+\d{1,2}(?:,?\s+\d{4})?\b)"),
            QStringLiteral(R"(\b\d{1,2}:\d{2}\s*(?:[ap]m)?\b)"),
            QStringLiteral(R"(\b\d{1,2}\s*[ap]m\b)"),
        };
        for (const QString& source : sources) {
            QRegularExpression pattern(source);
            pattern.optimize();
            p.dates.append(pattern);
        }
        p.weekday = QRegularExpression(QStringLiteral(R"(\b(?:monday|tuesday|wednesday|thursday|friday|saturday|sunday)\b)"));
        p.weekday.optimize();
        return p;
    }();
    return patterns;
}

// The text with A to Z lowered and every character outside ASCII replaced by a control
// character, which, like the character it stands for, is neither a word character, a digit nor
// ASCII white space. Matching the lower-case patterns against it is exactly matching the
// original patterns (the month and weekday ones without regard to case) against the text: no
// character outside ASCII can match a pattern's letters, and none counts as a word character.
QString asciiFolded(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            *out++ = QChar(c + (u'a' - u'A'));
        else if (c >= 0x80)
            *out++ = QChar(u'\x01');
        else
            *out++ = ch;
    }
    return folded;
}

int countMatches(const QRegularExpression& pattern, const QString& subject)
{
    int count = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(subject);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// References to dates and times, and repeated weekdays; these always replace a candidate of the
// same name.
void extractDateTags(const QString& text, Candidates& candidates)
{
    const DatePatterns& patterns = datePatterns();
    const QString subject = asciiFolded(text);
    int total = 0;
    for (const QRegularExpression& pattern : patterns.dates)
        total += countMatches(pattern, subject);
    if (total > 0)
        candidates.put(TagSuggestion(QStringLiteral("date-reference"), total + 2.0, AutoTagger::kDate));
    const int weekdays = countMatches(patterns.weekday, subject);
    if (weekdays >= 2)
        candidates.put(TagSuggestion(QStringLiteral("scheduling"), 0.5 * weekdays + 2.0, AutoTagger::kDate));
}

} // namespace

QList<TagSuggestion> AutoTagger::suggestTags(const QString& text, double threshold) const
{
    if (isBlank(text))
        return {};

    Candidates candidates;
    const PreparedWords words(text);
    extractFrequencyTags(words, candidates);
    extractEntities(text, candidates);
    extractBigrams(words, candidates);
    extractDateTags(text, candidates);

    QList<TagSuggestion> ranked = candidates.take();
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const TagSuggestion& a, const TagSuggestion& b) { return a.score() > b.score(); });
    QList<TagSuggestion> chosen;
    for (const TagSuggestion& suggestion : ranked) {
        if (chosen.size() == kMaxSuggestions)
            break;
        if (suggestion.score() >= threshold)
            chosen.append(suggestion);
    }
    return chosen;
}

} // namespace penwick
