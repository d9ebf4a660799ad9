/*
 * Turns the shown entries, their links and the journals into a GraphSource, and a GraphSource into
 * a MindmapGraph ready for layout. graphSource counts each entry's words, parses the journal
 * colours and maps link endpoints to node indices. It drops links with an endpoint that is not
 * shown, and repeats of an ordered pair. buildGraph sizes each node by its share of the largest
 * word count and places it with two draws from a seeded UniformRandom, taken in node order, so the
 * same source and seed give the same start positions.
 */
#include "services/mindmap/mindmap_graph.h"

#include "services/mindmap/uniform_random.h"

#include <QChar>
#include <QSet>

#include <algorithm>

namespace penwick {
namespace {

// \s as ECMAScript reads it: tab to carriage return, the byte-order mark, the no-break space,
// every space separator, and the line and paragraph separators.
bool isSpace(char16_t c)
{
    // ASCII fast path: the space plus tab, line feed, vertical tab, form feed and carriage return,
    // without asking QChar for a category.
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return c == 0x00A0 || c == 0xFEFF || c == 0x2028 || c == 0x2029
        || QChar::category(char32_t(c)) == QChar::Separator_Space;
}

// The value of a hexadecimal digit, or -1.
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr Argb kOpaque = 0xFF000000u;

} // namespace

qsizetype splitWordCount(QStringView text)
{
    // Starts at 1 because a split always yields one piece. Each run of spaces adds one however
    // long it is, so "a  b c" has two runs and gives 3.
    qsizetype pieces = 1;
    bool inRun = false;
    for (const QChar ch : text) {
        const bool space = isSpace(ch.unicode());
        if (space && !inRun)
            ++pieces;
        inRun = space;
    }
    return pieces;
}

std::optional<Argb> parseJournalColor(const QString& text)
{
    // Example: "  #1a2B3c " trims to "1a2B3c" and gives 0xFF1A2B3C. Eight digits "80FF0000" lose
    // their top byte to the mask and give 0xFFFF0000, and "F" gives 0xFF00000F.
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    // At most eight digits, so no digit is shifted out of the 32-bit value.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar ch : digits) {
        const int digit = hexDigit(ch.unicode());
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | quint32(digit);
    }
    return kOpaque | (value & 0x00FFFFFFu);
}

GraphSource graphSource(const QList<JournalEntry>& shown, const QList<Backlink>& links, const QList<Journal>& journals)
{
    GraphSource source;
    for (const Journal& journal : journals) {
        // Journals without a colour, or with one that does not parse, get no entry, so buildGraph
        // gives their nodes the default colour.
        if (!journal.color() || journal.color()->isEmpty())
            continue;
        if (const std::optional<Argb> color = parseJournalColor(*journal.color()))
            source.journalColors.insert(journal.id(), *color);
    }

    QHash<QString, qsizetype> indexOf;
    indexOf.reserve(shown.size());
    source.nodes.reserve(shown.size());
    for (const JournalEntry& entry : shown) {
        // An entry without plain text is counted as the empty string, which is one word.
        const QString text = entry.plainText().value_or(QString());
        source.nodes.append({entry.id(), entry.title(), entry.journalId(), splitWordCount(text)});
        indexOf.insert(entry.id(), source.nodes.size() - 1);  // a repeated id: the later node wins
    }

    // Pairs are ordered, so A→B and B→A both become edges while a second A→B is dropped. A link
    // from an entry to itself is kept.
    QSet<QPair<qsizetype, qsizetype>> made;
    for (const Backlink& link : links) {
        const auto source_ = indexOf.constFind(link.sourceEntryId());
        const auto target = indexOf.constFind(link.targetEntryId());
        if (source_ == indexOf.constEnd() || target == indexOf.constEnd())
            continue;
        if (made.contains({*source_, *target}))
            continue;
        made.insert({*source_, *target});
        source.edges.append({*source_, *target});
    }
    return source;
}

MindmapGraph buildGraph(const GraphSource& source, Argb defaultColor, quint64 seed)
{
    MindmapGraph graph;
    if (source.nodes.isEmpty())
        return graph;

    qsizetype maxWords = 1;
    for (const GraphSource::Node& node : source.nodes)
        maxWords = std::max(maxWords, node.words);

    UniformRandom random(seed);
    graph.nodes.reserve(source.nodes.size());
    for (const GraphSource::Node& node : source.nodes) {
        GraphNode made;
        made.id = node.id;
        made.title = node.title;
        if (const auto color = source.journalColors.constFind(node.journalId); color != source.journalColors.constEnd()) {
            made.color = *color;
            made.journalColored = true;
        } else {
            made.color = defaultColor;
        }
        // When the largest count is below 2, every node gets the middle share 0.5 and radius 40.
        // Otherwise, 30 words against a maximum of 120 gives 20 + 40 × 0.25 = 30.
        const double share = maxWords < 2 ? 0.5 : double(node.words) / double(maxWords);
        made.radius = 20 + 40 * share;
        const double u = random.next();
        const double v = random.next();
        // The two draws are taken in node order, so positions depend on the order of the nodes as
        // well as on the seed. For example, u = 0.25 gives x = 400 − 150 = 250.
        made.position = QPointF(400 + (u - 0.5) * 600, 300 + (v - 0.5) * 400);
        graph.nodes.append(std::move(made));
    }

    graph.edges.reserve(source.edges.size());
    // The indices carried over are valid in graph.nodes because it holds the nodes in the same
    // order as source.nodes.
    for (const GraphSource::Edge& edge : source.edges)
        graph.edges.append({source.nodes[edge.source].id, source.nodes[edge.target].id, edge.source, edge.target});
    return graph;
}

} // namespace penwick
