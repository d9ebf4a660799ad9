#pragma once
// MentionMatcher: finds where each of many phrases first occurs in one text as a whole phrase,
// ignoring case, in a single pass per phrase length instead of one search per phrase.

#include <QList>
#include <QString>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace penwick {

// Contract: many phrases case-folded and grouped by length once, so that they can be looked
// for in many texts; phrase i keeps its index i.
class MentionPhrases {
public:
    explicit MentionPhrases(const QList<QString>& phrases);

    qsizetype size() const { return count_; }

private:
    friend class MentionMatcher;
    // One distinct folded phrase, with the indexes of the phrases it stands for.
    struct Wanted {
        std::u16string folded;
        QList<qsizetype> indexes;
        std::size_t slot;  // its number among all the distinct phrases
    };

    std::map<std::size_t, std::unordered_map<quint64, std::vector<Wanted>>> byLength_;
    std::map<std::size_t, std::size_t> distinctByLength_;
    std::size_t distinct_ = 0;
    qsizetype count_ = 0;
};

// Contract: a phrase occurs at s when the text from s matches it code unit by code unit after
// case folding, and both s and s + phrase length are word boundaries. Case folding is the
// ECMAScript rule for case-insensitive patterns without the u flag: a code unit folds to its
// upper case when that is one code unit and does not take a non-ASCII unit to ASCII. A word
// boundary lies between a word character (ASCII letter, digit, underscore) and anything else,
// the text's ends counting as non-word, exactly as the pattern "\b" + escaped phrase + "\b"
// searched with the i flag. Phrases are matched literally.
class MentionMatcher {
public:
    explicit MentionMatcher(const QString& text);

    // For each phrase, the start of its first occurrence in the text in UTF-16 code units, or
    // -1; an empty phrase is never found.
    QList<qsizetype> firstOccurrences(const QList<QString>& phrases) const;
    // The same for phrases prepared once for many texts.
    QList<qsizetype> firstOccurrences(const MentionPhrases& phrases) const;

private:
    bool isBoundary(qsizetype position) const;

    std::u16string folded_;
    std::vector<bool> isWord_;
    std::vector<bool> boundaryAt_;        // boundaryAt_[i]: a word boundary lies before folded_[i]
    std::vector<std::size_t> boundaries_;  // every such position, ascending
    std::vector<quint64> prefixHash_;  // prefixHash_[i]: hash of folded_[0, i)
    std::vector<quint64> power_;       // power_[i]: kBase^i
};

} // namespace penwick
