/*
 * Filters the entries and keeps the mindmap's layout in step with them. The filter setters only
 * record the filter and reset the step counter. update recomputes the tag names from all entries
 * and builds the GraphSource of the shown ones. It replaces the layout's graph only when that
 * source differs from built_, and then bumps generation_.
 */
#include "services/mindmap/mindmap_scene.h"

#include <QSet>

#include <algorithm>

namespace penwick {

QList<JournalEntry> shownEntries(const QList<JournalEntry>& all, const std::optional<QString>& journalId,
                                 const std::optional<QString>& tagName)
{
    // An empty tag name means no tag filter, while an empty journal id still filters.
    const bool byTag = tagName && !tagName->isEmpty();
    QList<JournalEntry> shown;
    for (const JournalEntry& entry : all) {
        if (journalId && entry.journalId() != *journalId)
            continue;
        if (byTag && !entry.tags().contains(*tagName))
            continue;
        shown.append(entry);
    }
    return shown;
}

QStringList tagNamesOf(const QList<JournalEntry>& entries)
{
    // seen keeps only the first sighting of each name, so a tag on many entries appears once
    // before sorting.
    QSet<QString> seen;
    QStringList names;
    for (const JournalEntry& entry : entries) {
        for (const QString& tag : entry.tags()) {
            if (!seen.contains(tag)) {
                seen.insert(tag);
                names.append(tag);
            }
        }
    }
    std::sort(names.begin(), names.end());  // QString's < compares UTF-16 code units
    return names;
}

void MindmapScene::setJournalFilter(const std::optional<QString>& journalId)
{
    journalFilter_ = journalId;
    layout_.resetSteps();
}

void MindmapScene::setTagFilter(const std::optional<QString>& tagName)
{
    tagFilter_ = tagName;
    layout_.resetSteps();
}

bool MindmapScene::update(const QList<JournalEntry>& all, const QList<Backlink>& links, const QList<Journal>& journals,
                          Argb defaultColor)
{
    tagNames_ = tagNamesOf(all);
    GraphSource source = graphSource(shownEntries(all, journalFilter_, tagFilter_), links, journals);
    // An equal source leaves positions, the dragged node and the counter untouched. defaultColor
    // is not part of the source, so a change of colour alone does not cause a rebuild here.
    if (built_ && *built_ == source)
        return false;
    layout_.setGraph(buildGraph(source, defaultColor));
    built_ = std::move(source);
    ++generation_;
    return true;
}

} // namespace penwick
