// The "prompts" suite: drawing the next prompt of a pool (which stores the pool's whole prompt
// list again), exporting a pool and importing it back, for pools of 1,000, 10,000 and 100,000
// prompts (the most a pool takes). There is no peer: the goal is a draw within one frame at
// 1,000 prompts; the larger pools show how the cost grows.

#include "bench/benchmarks.h"
#include "bench/suite_registry.h"

#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "providers/prompt_provider.h"

#include <QDir>

#include <memory>

namespace penwick::bench {
namespace {

constexpr double kFrameMs = 16;
constexpr int kDraws = 20;
constexpr int kExchanges = 3;

std::vector<ResultRow> runPromptsSuite(const BenchContext& context)
{
    std::vector<ResultRow> rows;
    for (const int size : {1000, 10000, 100000}) {
        const QString directory = QDir(context.directory).filePath(QStringLiteral("prompts-%1").arg(size));
        QDir(directory).removeRecursively();
        StorageService storage(directory);
        storage.init();
        SystemClock clock;
        PromptNotifier prompts(storage, clock, std::make_unique<SeededRandomSource>(20261215));

        // The pool goes in through an import, one write, as a user's large pool would.
        const PromptPool seed = prompts.createPool(QStringLiteral("Seed"), std::nullopt, DeliveryMode::randomNoRepeat, true, 0);
        for (int i = 0; i < 10; ++i) {
            prompts.addPrompt(seed.id(), QStringLiteral("What would you tell yourself about day %1 of this year?").arg(i),
                              QStringLiteral("Reflection"), 1.0, std::nullopt);
        }
        QString document = prompts.exportPoolAsJson(seed.id());
        const QString one = document.section(QStringLiteral("\"prompts\": ["), 1).section(QStringLiteral("\n    }"), 0, 0) +
                            QStringLiteral("\n    }");
        QStringList many;
        for (int i = 0; i < size; ++i)
            many.append(one);
        document = document.section(QStringLiteral("\"prompts\": ["), 0, 0) + QStringLiteral("\"prompts\": [") +
                   many.join(QLatin1Char(',')) + QStringLiteral("\n  ]\n}");

        Samples imports;
        Samples exports;
        QString poolId;
        for (int run = 0; run < kExchanges; ++run) {
            imports.time([&] { poolId = prompts.importFromJson(document).id(); });
            exports.time([&] { prompts.exportPoolAsJson(poolId); });
        }
        Samples draws;
        for (int run = 0; run < kDraws; ++run)
            draws.time([&] { prompts.getNextPrompt(poolId); });
        logLine(QStringLiteral("prompts %1: draws %2").arg(size).arg(draws.list()));

        const QString label = QLocale(QLocale::English, QLocale::UnitedStates).toString(size);
        rows.push_back({QStringLiteral("next prompt of a %1-prompt pool (median)").arg(label), formatMs(draws.median()),
                        QStringLiteral("-"), 0,
                        size == 1000 ? Goal::oursAtMost(kFrameMs, QStringLiteral("ms")) : Goal::informational(),
                        draws.median()});
        rows.push_back({QStringLiteral("import of a %1-prompt pool (median)").arg(label), formatMs(imports.median()),
                        QStringLiteral("-"), 0, Goal::informational(), imports.median()});
        rows.push_back({QStringLiteral("export of a %1-prompt pool (median)").arg(label), formatMs(exports.median()),
                        QStringLiteral("-"), 0, Goal::informational(), exports.median()});
    }
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("prompts", runPromptsSuite);

} // namespace penwick::bench
