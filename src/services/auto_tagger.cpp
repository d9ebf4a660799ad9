#include "services/auto_tagger.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringView>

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
bool isWordChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// \s as ECMAScript reads it: tab, line feed, vertical tab, form feed, carriage return, the
// byte-order mark, every space separator, and the line and paragraph separators.
bool isSpace(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return c == 0x00A0 || c == 0xFEFF || c == 0x2028 || c == 0x2029
        || QChar::category(char32_t(c)) == QChar::Separator_Space;
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isSpace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

// The pieces of text between runs of white space (the text is trimmed, so there are none empty).
QList<QStringView> splitOnSpace(QStringView text)
{
    QList<QStringView> pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSpace(text[i].unicode())) {
            if (start >= 0)
                pieces.append(text.sliced(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        pieces.append(text.sliced(start));
    return pieces;
}

// The text lower-cased, with every character that is neither a word character nor white space
// deleted, split on runs of white space. Deleting does not separate: "don't" becomes "dont".
QStringList preparedWords(const QString& text)
{
    const QString lower = text.toLower();
    QStringList words;
    QString word;
    for (const QChar ch : lower) {
        const char16_t c = ch.unicode();
        if (isWordChar(c)) {
            word.append(ch);
        } else if (isSpace(c) && !word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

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
void extractFrequencyTags(const QStringList& words, Candidates& candidates)
{
    OrderedCounts counts;
    for (const QString& word : words) {
        if (word.size() >= 4 && !stopWords().contains(word))
            counts.add(word);
    }
    for (const auto& [word, count] : counts.inOrder()) {
        if (count >= 2)
            candidates.put(TagSuggestion(word, double(count), AutoTagger::kFrequency));
    }
}

// Word with its non-word characters deleted.
QString cleaned(QStringView word)
{
    QString out;
    out.reserve(word.size());
    for (const QChar ch : word) {
        if (isWordChar(ch.unicode()))
            out.append(ch);
    }
    return out;
}

// Starts with a capital (A to Z after cleaning), has two or more characters and is no weekday,
// month or title.
bool qualifiesAsName(const QString& word)
{
    return word.size() >= 2 && word[0] >= u'A' && word[0] <= u'Z' && !entityExclusions().contains(word);
}

// The sentences of text: the pieces between a '.', '!' or '?' and the white space after it.
QList<QStringView> sentences(QStringView text)
{
    QList<QStringView> out;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if ((c == u'.' || c == u'!' || c == u'?') && i + 1 < text.size() && isSpace(text[i + 1].unicode())) {
            out.append(text.sliced(start, i - start));
            i += 2;
            while (i < text.size() && isSpace(text[i].unicode()))
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    out.append(text.sliced(start));
    return out;
}

// Runs of capitalised words after the first word of a sentence: three plus the count is the score.
void extractEntities(const QString& text, Candidates& candidates)
{
    OrderedCounts counts;
    auto countName = [&](const QString& name) {
        const QString lower = name.toLower();
        if (lower.size() >= 2 && !stopWords().contains(lower))
            counts.add(lower);
    };
    for (const QStringView sentence : sentences(text)) {
        const QStringView body = trimmed(sentence);
        if (body.isEmpty())
            continue;
        const QList<QStringView> words = splitOnSpace(body);
        if (words.size() < 2)
            continue;
        QString name;
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString word = cleaned(words[i]);
            if (qualifiesAsName(word)) {
                if (!name.isEmpty())
                    name.append(u' ');
                name.append(word);
            } else if (!name.isEmpty()) {
                countName(name);
                name.clear();
            }
        }
        if (!name.isEmpty())
            countName(name);
    }
    for (const auto& [name, count] : counts.inOrder())
        candidates.putIfHigher(TagSuggestion(name, 3.0 + count, AutoTagger::kEntity));
}

// Repeated pairs of neighbouring words of three or more letters: 1.5 times the count is the score.
void extractBigrams(const QStringList& words, Candidates& candidates)
{
    QStringList kept;
    for (const QString& word : words) {
        if (word.size() >= 3 && !stopWords().contains(word))
            kept.append(word);
    }
    if (kept.size() < 2)
        return;
    OrderedCounts counts;
    for (qsizetype i = 0; i + 1 < kept.size(); ++i)
        counts.add(kept[i] + u' ' + kept[i + 1]);
    for (const auto& [pair, count] : counts.inOrder()) {
        if (count >= 2)
            candidates.putIfHigher(TagSuggestion(pair, 1.5 * count, AutoTagger::kBigram));
    }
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
    if (trimmed(text).isEmpty())
        return {};

    Candidates candidates;
    const QStringList words = preparedWords(text);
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
