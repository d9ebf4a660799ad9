// The "richtext" suite: opening (stored Delta JSON text to an editable QTextDocument) and
// saving (the document back to Delta JSON text and its plain text) of a formatted document of
// 500, 5,000 and 50,000 words of real prose (Debian's licence texts, read at run time). The
// peer is Qt's own rich-text exchange of the same document: setHtml to open, toHtml to save.
// Goals: our own wall-clock time at 5,000 words, and processor time growing in step with the
// length. The log shows every run, wall-clock and processor time.

#include "bench/bench_application.h"
#include "bench/benchmarks.h"
#include "bench/suite_registry.h"

#include "core/error.h"
#include "core/richtext/delta_attributes.h"
#include "core/richtext/entry_content.h"
#include "core/richtext/rich_text_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextDocument>

#include <cstdio>
#include <ctime>
#include <memory>

namespace penwick::bench {
namespace {

using namespace penwick::richtext;

constexpr double kGoalMsAt5000Words = 20.0;
constexpr double kGoalGrowthPerTenfold = 15.0;  // 10 is linear

// The lines of Debian's licence texts, then of its packages' copyright files, in a fixed order,
// until they hold minWords words.
QStringList readProseLines(int minWords)
{
    QStringList paths;
    const QDir licences(QStringLiteral("/usr/share/common-licenses"));
    for (const QFileInfo& info : licences.entryInfoList(QDir::Files, QDir::Name))
        if (!info.isSymLink())  // GPL, LGPL and GFDL are links to numbered versions
            paths.append(info.filePath());
    const QDir docs(QStringLiteral("/usr/share/doc"));
    for (const QString& package : docs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        paths.append(docs.filePath(package + QStringLiteral("/copyright")));

    QStringList lines;
    qsizetype words = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            lines.append(trimmed);
            words += trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
            if (words >= minWords)
                return lines;
        }
    }
    throw Error(QStringLiteral("Only %1 words of prose under /usr/share/common-licenses and /usr/share/doc; "
                               "the rich-text benchmark needs %2.")
                    .arg(words)
                    .arg(minWords));
}

// A document of wordCount words of prose formatted as a writer would: headings, lists of each
// kind nested, quotes, code, alignment, and a word in five carrying inline formats.
DeltaDocument formattedDocument(const QStringList& lines, int wordCount)
{
    static const char* colours[] = {"#e60000", "#008a00", "#0066cc"};
    ValueList ops;
    auto text = [&](const QString& insert, const ValueMap& attributes) {
        ValueMap op{{QStringLiteral("insert"), insert}};
        if (!attributes.isEmpty())
            op.insert(QStringLiteral("attributes"), attributes);
        ops.append(op);
    };
    int words = 0;
    for (qsizetype l = 0; l < lines.size() && words < wordCount; ++l) {
        const QStringList lineWords = lines[l].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype w = 0; w < lineWords.size() && words < wordCount; ++w, ++words) {
            const QString word = (w ? QStringLiteral(" ") : QString()) + lineWords[w];
            ValueMap attributes;
            switch (words % 25) {
            case 3: attributes.insert(kBold, true); break;
            case 8: attributes.insert(kItalic, true); break;
            case 12: attributes = ValueMap{{kBold, true}, {kUnderline, true}}; break;
            case 16: attributes.insert(kColor, colours[words % 3]); break;
            case 19: attributes.insert(kCode, true); break;
            case 22: attributes.insert(kLink, QStringLiteral("https://example.com/%1").arg(words)); break;
            default: break;
            }
            text(word, attributes);
        }
        if (l % 40 == 20)
            ops.append(ValueMap{{QStringLiteral("insert"), ValueMap{{QStringLiteral("image"), QStringLiteral("/no/such/photo.png")}}}});
        ValueMap line;
        switch (l % 16) {
        case 0: line.insert(kHeader, int(l / 16 % 3) + 1); break;
        case 2: case 3: line.insert(kList, kListBullet); break;
        case 4: line = ValueMap{{kList, kListBullet}, {kIndent, 1}}; break;
        case 6: case 7: line.insert(kList, kListOrdered); break;
        case 9: line.insert(kList, l % 32 == 9 ? kListChecked : kListUnchecked); break;
        case 10: line.insert(kList, kListUnchecked); break;
        case 12: line.insert(kBlockquote, true); break;
        case 13: line.insert(kCodeBlock, true); break;
        case 15: line.insert(kAlign, "center"); break;
        default: break;
        }
        text(QStringLiteral("\n"), line);
    }
    return DeltaDocument::fromOps(ops);
}

// Processor time of the calling thread: what a run costs without the waits a busy machine adds
// to the wall-clock figures, shown in the log next to them.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

template <typename F>
void timeBoth(Samples& wall, Samples& cpu, F&& run)
{
    const double start = threadCpuMs();
    wall.time(run);
    cpu.add(threadCpuMs() - start);
}

struct Measured {
    double openMs;
    double saveMs;
    double htmlOpenMs;
    double htmlSaveMs;
    double openCpuMs;
    double saveCpuMs;
};

Measured measure(const DeltaDocument& source, int repetitions, const char* label)
{
    const QString stored = serializeContent(source);
    QString html;
    {
        RichTextController reference(source);
        html = reference.document()->toHtml();
        if (serializeContent(reference.delta()) != stored)
            throw Error(QStringLiteral("The %1 document does not come back unchanged.").arg(QLatin1String(label)));
    }

    Samples open, save, htmlOpen, htmlSave, openCpu, saveCpu;
    qsizetype sink = 0;
    for (int r = 0; r < repetitions; ++r) {
        std::unique_ptr<RichTextController> controller;
        timeBoth(open, openCpu, [&] { controller = std::make_unique<RichTextController>(parseContent(stored)); });
        timeBoth(save, saveCpu, [&] {
            const QString content = serializeContent(controller->delta());
            const QString plain = controller->plainText();
            sink += content.size() + plain.size();
        });
        QTextDocument document;
        htmlOpen.time([&] { document.setHtml(html); });
        htmlSave.time([&] { sink += document.toHtml().size(); });
    }
    logLine(QStringLiteral("%1 (%2 characters of Delta JSON, %3 of HTML):").arg(QLatin1String(label)).arg(stored.size()).arg(html.size()));
    logLine(QStringLiteral("  open %1 (processor time %2) | setHtml %3").arg(open.list(), openCpu.list(), htmlOpen.list()));
    logLine(QStringLiteral("  save %1 (processor time %2) | toHtml  %3").arg(save.list(), saveCpu.list(), htmlSave.list()));
    if (sink < 0)
        logLine(QString());
    return {open.median(), save.median(), htmlOpen.median(), htmlSave.median(), openCpu.median(), saveCpu.median()};
}

std::vector<ResultRow> runRichTextSuite(const BenchContext& context)
{
    // QTextDocument lays text out with fonts, which need a GUI application object.
    const std::unique_ptr<QCoreApplication> application = makeApplicationIfNone(context, ApplicationKind::Gui);

    struct Size {
        int words;
        const char* label;
    };
    const Size sizes[] = {{500, "500 words"}, {5000, "5,000 words"}, {50000, "50,000 words"}};
    std::fprintf(stderr, "... reading prose\n");
    const QStringList lines = readProseLines(50000);

    std::vector<Measured> results;
    for (const Size& size : sizes) {
        std::fprintf(stderr, "... rich text, %s\n", size.label);
        results.push_back(measure(formattedDocument(lines, size.words), context.repetitions, size.label));
    }

    std::vector<ResultRow> rows;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const bool goalSize = sizes[i].words == 5000;
        const Goal goal = goalSize ? Goal::oursAtMost(kGoalMsAt5000Words, QStringLiteral("ms")) : Goal::informational();
        rows.push_back({QStringLiteral("rich text open (Delta JSON -> document), %1").arg(QLatin1String(sizes[i].label)),
                        formatMs(results[i].openMs), formatMs(results[i].htmlOpenMs) + QLatin1String(" setHtml"),
                        results[i].openMs / results[i].htmlOpenMs, goal, results[i].openMs});
        rows.push_back({QStringLiteral("rich text save (document -> Delta JSON + plain text), %1").arg(QLatin1String(sizes[i].label)),
                        formatMs(results[i].saveMs), formatMs(results[i].htmlSaveMs) + QLatin1String(" toHtml"),
                        results[i].saveMs / results[i].htmlSaveMs, goal, results[i].saveMs});
    }
    for (std::size_t i = 1; i < std::size(sizes); ++i) {
        const QString step = QStringLiteral("%1 / %2").arg(QLatin1String(sizes[i].label), QLatin1String(sizes[i - 1].label));
        // Growth is measured in processor time: the wall-clock time of a few milliseconds on a
        // shared machine says more about the machine than about the work.
        const double openGrowth = results[i].openCpuMs / results[i - 1].openCpuMs;
        const double saveGrowth = results[i].saveCpuMs / results[i - 1].saveCpuMs;
        const Goal goal = Goal::oursAtMost(kGoalGrowthPerTenfold, QStringLiteral("x (10x is linear)"));
        rows.push_back({QStringLiteral("rich text open growth (processor time), %1").arg(step), QStringLiteral("%1x").arg(openGrowth, 0, 'f', 2),
                        QStringLiteral("-"), 0, goal, openGrowth});
        rows.push_back({QStringLiteral("rich text save growth (processor time), %1").arg(step), QStringLiteral("%1x").arg(saveGrowth, 0, 'f', 2),
                        QStringLiteral("-"), 0, goal, saveGrowth});
    }
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("richtext", runRichTextSuite);

} // namespace penwick::bench
