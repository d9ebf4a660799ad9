/*
 * Builds once, in the constructor, two lookups over the targets: each untrimmed, lower-cased title
 * mapped to its target positions for [[...]] links, and the mention phrases with their target
 * positions for the matcher.
 */
#include "services/link_target_index.h"

namespace penwick {

namespace {

// A skipped title adds nothing to phraseTargets, so phrase i and phraseTargets[i] stay aligned.
QList<QString> mentionPhrases(const QList<LinkTarget>& targets, QList<qsizetype>& phraseTargets)
{
    QList<QString> phrases;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString title = targets[i].title.trimmed();
        if (title.size() < LinkTargetIndex::kMinimumMentionLength)
            continue;
        phrases.append(title.toLower());
        phraseTargets.append(i);
    }
    return phrases;
}

} // namespace

LinkTargetIndex::LinkTargetIndex(QList<LinkTarget> targets)
    : targets_(std::move(targets)), phrases_(mentionPhrases(targets_, phraseTargets_)), matcherPhrases_(phrases_)
{
    for (qsizetype i = 0; i < targets_.size(); ++i)
        byTitle_[targets_[i].title.toLower()].append(i);
}

const LinkTarget* LinkTargetIndex::target(const QString& lowerCasedTitle, const QString& excludedId) const
{
    const auto it = byTitle_.constFind(lowerCasedTitle);
    if (it == byTitle_.constEnd())
        return nullptr;
    // Walking backwards returns the last target with that title that is not excludedId, which is
    // how later targets win.
    for (auto i = it->crbegin(); i != it->crend(); ++i) {
        if (targets_[*i].id != excludedId)
            return &targets_[*i];
    }
    return nullptr;
}

} // namespace penwick
