// The "tagger" suite: tag suggestions for one entry's text of 500, 5,000 and 50,000 words of
// real prose (Debian's licence texts, then its packages' copyright files, read at run time).
// There is no peer: the goals are our own time at 5,000 words, and time growing in step with
// the length of the text.

#include "bench/benchmarks.h"
#include "bench/suite_registry.h"

#include "core/error.h"
#include "services/auto_tagger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <ctime>

namespace penwick::bench {
namespace {

constexpr double kThreshold = 2.0;          // the settings' default
constexpr double kGoalMsAt5000Words = 5.0;
// 10 is linear; twice that leaves room for a short text's tables fitting in cache and for the
// sort of the candidates, whose number grows with the text.
constexpr double kGoalGrowthPerTenfold = 20.0;

// Real prose, from files nobody on this project wrote, in a fixed order; at least minWords words.
QString readProse(int minWords)
{
    QStringList paths;
    const QDir licences(QStringLiteral("/usr/share/common-licenses"));
    for (const QFileInfo& file : licences.entryInfoList(QDir::Files, QDir::Name)) {
        if (!file.isSymLink())  // GPL, LGPL and GFDL are links to numbered versions
            paths.append(file.filePath());
    }
    const QDir docs(QStringLiteral("/usr/share/doc"));
    for (const QString& package : docs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        paths.append(docs.filePath(package + QStringLiteral("/copyright")));

    QString prose;
    qsizetype words = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        prose += text + QLatin1Char('\n');
        words += text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
        if (words >= minWords)
            return prose;
    }
    throw Error(QStringLiteral("Only %1 words of prose under /usr/share/common-licenses and /usr/share/doc; "
                               "the tagger benchmark needs %2.")
                    .arg(words)
                    .arg(minWords));
}

// The prose up to the end of its wordCount-th word, line breaks and punctuation kept.
QString firstWords(const QString& prose, int wordCount)
{
    int words = 0;
    bool inWord = false;
    for (qsizetype i = 0; i < prose.size(); ++i) {
        const bool space = prose[i].isSpace();
        if (!space && !inWord && ++words > wordCount)
            return prose.left(i);
        inWord = !space;
    }
    return prose;
}

QString formatCallMs(double ms)
{
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 1 ? 3 : 2);
}

// The time this thread has run, in milliseconds: on a shared machine it counts our work without
// the time other processes held the cores.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

struct CallTimes {
    double cpuMs = 0;   // median thread CPU time of one call
    double wallMs = 0;  // median elapsed time of one call
};

// The times of one call, each run averaging calls calls.
CallTimes timeSuggestions(const AutoTagger& tagger, const QString& text, int calls, int repetitions, const char* label)
{
    Samples wall;
    Samples cpu;
    qsizetype sink = 0;
    for (int r = 0; r < repetitions; ++r) {
        const double cpuStart = threadCpuMs();
        wall.time([&] {
            for (int i = 0; i < calls; ++i)
                sink += tagger.suggestTags(text, kThreshold).size();
        });
        cpu.add(threadCpuMs() - cpuStart);
    }
    logLine(QStringLiteral("suggestTags %1: %2 calls per run; CPU %3; elapsed %4 (%5 suggestions)")
                .arg(QLatin1String(label))
                .arg(calls)
                .arg(cpu.list(), wall.list())
                .arg(sink / (qsizetype(calls) * repetitions)));
    return {cpu.median() / calls, wall.median() / calls};
}

std::vector<ResultRow> runTaggerSuite(const BenchContext& context)
{
    struct Size {
        int words;
        int calls;
        const char* label;
    };
    const Size sizes[] = {{500, 400, "500 words"}, {5000, 40, "5,000 words"}, {50000, 4, "50,000 words"}};

    std::fprintf(stderr, "... reading prose\n");
    const QString prose = readProse(50000);
    const AutoTagger tagger;
    tagger.suggestTags(firstWords(prose, 500), kThreshold);  // compiles the date patterns

    std::vector<CallTimes> times;
    for (const Size& size : sizes) {
        const QString text = firstWords(prose, size.words);
        if (size.words == 5000) {
            QStringList shown;
            for (const TagSuggestion& suggestion : tagger.suggestTags(text, kThreshold))
                shown.append(suggestion.toString());
            logLine(QStringLiteral("5,000 words (%1 characters) suggest: %2").arg(text.size()).arg(shown.join(u' ')));
        }
        std::fprintf(stderr, "... suggestTags, %s\n", size.label);
        times.push_back(timeSuggestions(tagger, text, size.calls, context.repetitions, size.label));
    }

    // The table holds CPU time (the goal's measure) with the elapsed time beside it.
    std::vector<ResultRow> rows;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const bool goalSize = sizes[i].words == 5000;
        rows.push_back({QStringLiteral("suggestTags, %1 of prose (CPU)").arg(QLatin1String(sizes[i].label)),
                        QStringLiteral("%1 (%2 elapsed)").arg(formatCallMs(times[i].cpuMs), formatCallMs(times[i].wallMs)),
                        QStringLiteral("-"), 0,
                        goalSize ? Goal::oursAtMost(kGoalMsAt5000Words, QStringLiteral("ms")) : Goal::informational(),
                        times[i].cpuMs});
    }
    for (std::size_t i = 1; i < std::size(sizes); ++i) {
        const double growth = times[i].cpuMs / times[i - 1].cpuMs;
        rows.push_back({QStringLiteral("suggestTags growth, %1 / %2").arg(QLatin1String(sizes[i].label),
                                                                          QLatin1String(sizes[i - 1].label)),
                        QStringLiteral("%1x").arg(growth, 0, 'f', 2), QStringLiteral("-"), 0,
                        Goal::oursAtMost(kGoalGrowthPerTenfold, QStringLiteral("x (10x is linear)")), growth});
    }
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("tagger", runTaggerSuite);

} // namespace penwick::bench
