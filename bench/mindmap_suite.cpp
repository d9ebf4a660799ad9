// The "mindmap" suite: one layout step and one full paint of the entry graph at 300, 1,000,
// 3,000 and 10,000 nodes of the journal corpus, linked as the corpus links them. The exact
// pairwise step runs up to 2,000 nodes, Barnes-Hut above.

#include "bench/bench_application.h"
#include "bench/benchmarks.h"
#include "bench/journal_corpus.h"
#include "bench/suite_registry.h"

#include "core/time/clock.h"
#include "models/backlink.h"
#include "services/mindmap/mindmap_scene.h"
#include "ui/mindmap/mindmap_painter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace penwick::bench {
namespace {

// Each size builds its own corpus from the same seed.
constexpr int kSizes[] = {300, 1000, 3000, 10000};
constexpr int kJournals = 10;
// These goals apply to the 99th percentile of step plus paint, only at 1,000 and 10,000 nodes; the
// other sizes are informational.
constexpr double kGoalMsAt1000 = 8;
constexpr double kGoalMsAt10000 = 16;
// Fully opaque (alpha FF) node colour, the same blue as the painter's second colour below.
constexpr Argb kNodeBlue = 0xFF2196F3u;
const QSize kCanvas(1200, 800);  // about the canvas of a maximised window

// The links the corpus writes: "This reminds me of <title> again." and "See [[<title>]].".
QList<Backlink> corpusLinks(const std::vector<JournalEntry>& entries)
{
    // Because . does not match a newline, each match stays on its line, and the greedy capture
    // runs to the last " again." on that line.
    static const QRegularExpression mention(QStringLiteral("This reminds me of (.+) again\\."));
    static const QRegularExpression explicitLink(QStringLiteral("See \\[\\[(.+)\\]\\]\\."));
    QHash<QString, QString> idByTitle;
    for (const JournalEntry& entry : entries)
        idByTitle.insert(entry.title(), entry.id());  // a repeated title: the last one
    // Links get a fixed creation time so the graph does not depend on when the benchmark runs.
    const FixedClock clock(LocalDateTime::fromParts(2026, 1, 1, 8, 0));
    QList<Backlink> links;
    for (const JournalEntry& entry : entries) {
        const QString text = entry.plainText().value_or(QString());
        for (const QRegularExpression* pattern : {&mention, &explicitLink}) {
            auto matches = pattern->globalMatch(text);
            while (matches.hasNext()) {
                const auto target = idByTitle.constFind(matches.next().captured(1));
                // Titles that match no entry and an entry naming its own title add no link. An
                // entry that both mentions and links the same target yields two links.
                if (target != idByTitle.constEnd() && *target != entry.id())
                    links.append(Backlink::create(entry.id(), *target, std::nullopt, true, clock));
            }
        }
    }
    return links;
}

// Per-frame samples of one layout run. frames holds each step plus its paint, so its percentile is
// not the sum of the step and paint percentiles.
struct Measured {
    Samples steps;
    Samples paints;
    Samples frames;  // step and the paint after it
    qsizetype edges = 0;
};

// All 301 steps of one layout, each followed by a paint of the whole canvas at no zoom and
// no pan, as the tab shows a freshly built graph.
Measured measure(int count, const JournalCorpus& corpus)
{
    QStringList journalIds;
    for (int j = 0; j < kJournals; ++j)
        journalIds.append(QStringLiteral("journal-%1").arg(j));
    // Entries never depend on count, only on the seed and their index, so the 300-node corpus
    // equals the first 300 entries of the 1,000-node one.
    const std::vector<JournalEntry> made = corpus.makeEntries(count, journalIds, 20261215);
    const QList<JournalEntry> entries(made.begin(), made.end());
    MindmapScene scene{MindmapLayout(1)};
    scene.update(entries, corpusLinks(made), {}, kNodeBlue);

    Measured measured;
    measured.edges = scene.layout().edges().size();
    QImage canvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    MindmapPainter painter;
    const MindmapColors colors{QColor(0x21, 0x21, 0x21), QColor(0x21, 0x96, 0xF3), QColor(0xE0, 0xE0, 0xE0)};
    const QRectF visible(QPointF(0, 0), QSizeF(kCanvas));
    // The middle index is selected, e.g. 500 at 1,000 nodes, so every paint draws with a
    // selection.
    const std::optional<qsizetype> selected = scene.layout().nodes().size() / 2;
    // The loop ends on the first step that does not report moved; that step is timed but neither
    // recorded nor painted.
    for (;;) {
        bool moved = false;
        double stepMs = 0;
        double paintMs = 0;
        Samples one;
        // Each step gets its own Samples and runs once, so the layout advances exactly one step
        // per frame.
        one.time([&] { moved = scene.layout().step() == MindmapLayout::Step::moved; });
        stepMs = one.median();
        if (!moved)
            break;
        Samples paint;
        paint.time([&] {
            // The clear is inside the timed region, so it counts toward paint time.
            canvas.fill(Qt::white);
            QPainter p(&canvas);
            // Zoom 1.0 and a visible rect equal to the canvas give the unzoomed, unpanned view.
            painter.paint(p, scene.layout().graph(), selected, std::nullopt, colors, 1.0, visible);
        });
        paintMs = paint.median();
        measured.steps.add(stepMs);
        measured.paints.add(paintMs);
        measured.frames.add(stepMs + paintMs);
    }
    return measured;
}

std::vector<ResultRow> runMindmapSuite(const BenchContext& context)
{
    // Holds any application created here for the whole suite, since every paint below needs one of
    // the Gui kind.
    const std::unique_ptr<QCoreApplication> application = makeApplicationIfNone(context, ApplicationKind::Gui);
    // The corpus is read once and shared by all four sizes; it throws when too few cookies are
    // found.
    const JournalCorpus corpus;
    std::vector<ResultRow> rows;
    for (const int count : kSizes) {
        std::fprintf(stderr, "... mindmap, %d nodes\n", count);
        const Measured m = measure(count, corpus);
        logLine(QStringLiteral("mindmap, %1 nodes, %2 edges: step median %3, 99th %4; paint median %5, 99th %6")
                    .arg(count)
                    .arg(m.edges)
                    .arg(formatMs(m.steps.median()), formatMs(m.steps.percentile(99)), formatMs(m.paints.median()),
                         formatMs(m.paints.percentile(99))));
        const Goal goal = count == 1000    ? Goal::oursAtMost(kGoalMsAt1000, QStringLiteral("ms"))
            : count == 10000               ? Goal::oursAtMost(kGoalMsAt10000, QStringLiteral("ms"))
                                           : Goal::informational();
        // With the 2,000-node exact limit, 300 and 1,000 are labelled exact and 3,000 and 10,000
        // Barnes-Hut.
        const QString method = count <= MindmapLayout::kExactRepulsionLimit ? QStringLiteral("exact")
                                                                            : QStringLiteral("Barnes-Hut");
        rows.push_back({QStringLiteral("mindmap layout step (%1), %2 nodes: median").arg(method).arg(count),
                        formatMs(m.steps.median()), QStringLiteral("-"), 0, Goal::informational(), m.steps.median()});
        rows.push_back({QStringLiteral("mindmap full paint, %1 nodes: median").arg(count), formatMs(m.paints.median()),
                        QStringLiteral("-"), 0, Goal::informational(), m.paints.median()});
        // Only this row carries the goal. The step and paint rows have no peer and a zero ratio.
        rows.push_back({QStringLiteral("mindmap step + paint, %1 nodes: 99th percentile of 301 frames").arg(count),
                        formatMs(m.frames.percentile(99)), QStringLiteral("-"), 0, goal, m.frames.percentile(99)});
    }
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("mindmap", runMindmapSuite);

} // namespace penwick::bench
