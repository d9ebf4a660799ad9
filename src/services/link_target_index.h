#pragma once
// LinkTargetIndex: the entries link detection may link to, prepared once for many detections:
// their titles by lower-cased form for [[...]] links, and their mention phrases ready for the
// multi-phrase matcher.

#include "services/link_target.h"
#include "services/mention_matcher.h"

#include <QHash>
#include <QList>
#include <QString>

namespace penwick {

// Contract: holds the targets in the order given. target(title, excludedId) answers what a
// lookup in a map of every target but excludedId, keyed by lower-cased title with later
// targets winning, would answer. phrases() lists the mention phrase (trimmed, lower-cased
// title) of every target whose trimmed title has at least kMinimumMentionLength code units,
// in target order, with phraseTarget(i) naming the target of phrase i.
class LinkTargetIndex {
public:
    static constexpr qsizetype kMinimumMentionLength = 3;

    explicit LinkTargetIndex(QList<LinkTarget> targets);

    const QList<LinkTarget>& targets() const { return targets_; }
    // The target titled title (compared lower-cased) other than excludedId; nullptr when none.
    const LinkTarget* target(const QString& lowerCasedTitle, const QString& excludedId) const;

    const QList<QString>& phrases() const { return phrases_; }
    const LinkTarget& phraseTarget(qsizetype phrase) const { return targets_[phraseTargets_[phrase]]; }
    const MentionPhrases& matcherPhrases() const { return matcherPhrases_; }

private:
    QList<LinkTarget> targets_;
    QHash<QString, QList<qsizetype>> byTitle_;  // lower-cased title -> targets, in order
    QList<qsizetype> phraseTargets_;            // filled while phrases_ is made: declared first
    QList<QString> phrases_;
    MentionPhrases matcherPhrases_;
};

} // namespace penwick
