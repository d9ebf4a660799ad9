#pragma once
// The mindmap's graph: one node per shown entry and one edge per distinct ordered pair of linked
// shown entries, made from the entries, their links and the journals' colours.

#include "models/backlink.h"
#include "models/entry.h"
#include "models/journal.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

#include <optional>

namespace penwick {

// A colour as 0xAARRGGBB.
using Argb = quint32;

// One entry on the map. position and velocity are in content coordinates (the plane the graph
// is laid out in, before the view's zoom and pan); the layout changes them in place.
struct GraphNode {
    QString id;
    QString title;
    Argb color = 0;
    bool journalColored = false;  // false: color is the default node colour
    double radius = 40;
    QPointF position;
    QPointF velocity;
};

// sourceId links to targetId; source and target are the two nodes' indices in the node list.
struct GraphEdge {
    QString sourceId;
    QString targetId;
    qsizetype source = 0;
    qsizetype target = 0;
};

struct MindmapGraph {
    QList<GraphNode> nodes;
    QList<GraphEdge> edges;
};

// What a graph is made from, and what decides whether it must be made again: the shown entries
// (identifier, title, journal and word count, in order), the edges the links give, and the
// journals' parsed colours.
struct GraphSource {
    struct Node {
        QString id;
        QString title;
        QString journalId;
        qsizetype words = 1;
        friend bool operator==(const Node&, const Node&) = default;
    };
    struct Edge {
        qsizetype source = 0;
        qsizetype target = 0;
        friend bool operator==(const Edge&, const Edge&) = default;
    };

    QList<Node> nodes;
    QList<Edge> edges;                // indices into nodes, one per distinct ordered pair
    QMap<QString, Argb> journalColors;  // journal id -> opaque colour, for colours that parse

    friend bool operator==(const GraphSource&, const GraphSource&) = default;
};

// The seed of the start positions: the same entries always start at the same places.
inline constexpr quint64 kStartPositionSeed = 42;

// The number of pieces text falls into when split at every run of ECMAScript whitespace: one
// more than the number of runs, so "" counts 1 and " a" counts 2.
qsizetype splitWordCount(QStringView text);

// A stored journal colour ("RRGGBB", with or without a leading "#", surrounding blanks ignored)
// made opaque; none when the text is not one to eight hexadecimal digits. Digits beyond six
// name an alpha, which the opaque colour drops.
std::optional<Argb> parseJournalColor(const QString& text);

// The source of the graph of shown (in display order) with links (in their order) and journals.
GraphSource graphSource(const QList<JournalEntry>& shown, const QList<Backlink>& links, const QList<Journal>& journals);

// The graph of source: nodes coloured by journal (else defaultColor), radius 20 + 40 x words /
// max words (40 for every node when no entry has two words), at rest at start positions drawn
// from a generator seeded with seed inside (100, 100)-(700, 500).
MindmapGraph buildGraph(const GraphSource& source, Argb defaultColor, quint64 seed = kStartPositionSeed);

} // namespace penwick
