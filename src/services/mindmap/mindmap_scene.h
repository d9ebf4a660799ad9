#pragma once
// MindmapScene: what the mindmap tab shows, kept apart from its widgets: the journal and tag
// filters, the entries they let through, the tag names to choose from, and the graph with its
// layout, built again only when what it is made from has changed.

#include "services/mindmap/mindmap_graph.h"
#include "services/mindmap/mindmap_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace penwick {

// The entries of all that pass the filters, in order: of journalId when set, then carrying the
// tag tagName when it is set and not empty.
QList<JournalEntry> shownEntries(const QList<JournalEntry>& all, const std::optional<QString>& journalId,
                                 const std::optional<QString>& tagName);

// Every distinct tag name on entries, sorted by UTF-16 code unit (upper case before lower case).
QStringList tagNamesOf(const QList<JournalEntry>& entries);

// Contract: update() takes all entries of every journal, all links and the journals, and builds
// the graph of the shown entries only when its source differs from the one the current graph
// was built from; the layout, the dragged node and the step counter are kept otherwise.
// Choosing a filter sets the step counter to 0 (the next update builds the new graph).
class MindmapScene {
public:
    explicit MindmapScene(MindmapLayout layout = MindmapLayout()) : layout_(std::move(layout)) {}

    const std::optional<QString>& journalFilter() const { return journalFilter_; }
    const std::optional<QString>& tagFilter() const { return tagFilter_; }
    void setJournalFilter(const std::optional<QString>& journalId);
    void setTagFilter(const std::optional<QString>& tagName);

    // Returns true when the graph was built again (the frame clock should run when it has nodes).
    bool update(const QList<JournalEntry>& all, const QList<Backlink>& links, const QList<Journal>& journals,
                Argb defaultColor);

    const QStringList& tagNames() const { return tagNames_; }
    bool hasEntries() const { return !layout_.nodes().isEmpty(); }
    MindmapLayout& layout() { return layout_; }
    const MindmapLayout& layout() const { return layout_; }
    quint64 graphGeneration() const { return generation_; }  // moves on with every build

private:
    std::optional<QString> journalFilter_;
    std::optional<QString> tagFilter_;
    QStringList tagNames_;
    std::optional<GraphSource> built_;
    MindmapLayout layout_;
    quint64 generation_ = 0;
};

} // namespace penwick
