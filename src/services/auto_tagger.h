#pragma once
// AutoTagger: suggests tags for an entry from its plain text alone, with no model and no
// network: repeated words, capitalised names, repeated word pairs and references to dates and
// weekdays, each scored so that the editor can show the strongest few.

#include <QList>
#include <QString>

namespace penwick {

// One suggested tag. tag is lower case for words, pairs and names, and a fixed name
// ("date-reference", "scheduling") for the date rule; score is compared with the caller's
// threshold and orders the suggestions; source names the rule: "frequency", "entity",
// "bigram" or "date".
class TagSuggestion {
public:
    TagSuggestion(QString tag, double score, QString source);

    const QString& tag() const { return tag_; }
    double score() const { return score_; }
    const QString& source() const { return source_; }

    // "TagSuggestion(garden, score=3.0, source=frequency)", for logs and debugging.
    QString toString() const;

    friend bool operator==(const TagSuggestion&, const TagSuggestion&) = default;

private:
    QString tag_;
    double score_ = 0.0;
    QString source_;
};

// Contract: suggestTags is a pure function of its arguments; the tagger keeps nothing between
// calls, and its date patterns are compiled once per process, so one instance may serve the
// editor for its whole life. The four rules run in a fixed order (frequency, names, word pairs,
// dates) into one candidate list keyed by tag; a later rule replaces an earlier candidate of the
// same tag only when it scores strictly higher (the date rule always replaces), and a replaced
// candidate keeps its place. The candidates are then sorted by score, highest first, ties in
// the order their tags first appeared, cut at the threshold and at five.
//
// Text is read as UTF-16: a "word character" is an ASCII letter, digit or underscore; white
// space is the ECMAScript set (ASCII blanks, no-break space, the byte-order mark, the Unicode
// space separators, line and paragraph separators). Time is linear in the length of the text
// apart from sorting the candidates.
class AutoTagger {
public:
    static constexpr qsizetype kMaxSuggestions = 5;

    // The source names.
    static const QString kFrequency;
    static const QString kEntity;
    static const QString kBigram;
    static const QString kDate;

    // At most kMaxSuggestions suggestions scoring at least threshold, best first; none for
    // blank text.
    QList<TagSuggestion> suggestTags(const QString& text, double threshold) const;
};

} // namespace penwick
