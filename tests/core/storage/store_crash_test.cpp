/*
 * Checks that every put whose call has returned survives the process being killed with SIGKILL.
 * Each of twenty rounds forks a child that writes numbered values into one store, cycling over
 * kKeys keys so values are overwritten and compactions run, and writes each n to a pipe once its
 * put returns. The parent kills the child after a random 5 to 120 ms, drains the pipe, reopens the
 * store, and compares each key with the last n reported for it. The numbers carry on across rounds
 * through next, so each round writes larger values than anything already on disk.
 */
#include "core/storage/store.h"
#include "temp_store_dir.h"

#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace penwick {
namespace {

using testing::StoreDirTest;

constexpr int kKeys = 150;

// n modulo kKeys picks the key, so n = 151 writes "k1"; a stored n modulo kKeys must therefore
// equal its key index.
StoreKey keyFor(qint64 n) { return StoreKey(QStringLiteral("k%1").arg(n % kKeys)); }

// The child: puts numbered values (overwriting keys, so compactions run too) and reports each
// put on the pipe once the call has returned. Never returns.
[[noreturn]] void putForever(const QString& dir, qint64 first, int reportFd)
{
    try {
        auto store = Store::open("crash", dir);
        const QString filler = QString(180, QChar(0x00e6));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (qint64 n = first; std::chrono::steady_clock::now() < deadline; ++n) {
            store->put(keyFor(n), ValueMap{{"n", Value(static_cast<long long>(n))}, {"filler", filler}});
            // Reporting only after put returns means every n on the pipe names a put the store has
            // already acknowledged.
            if (write(reportFd, &n, sizeof n) != sizeof n)
                _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
    _exit(0);
}

TEST_F(StoreDirTest, EveryReportedPutSurvivesSigkill)
{
    // The fixed seed gives the same kill delays on every run.
    std::mt19937 random(20261215);
    qint64 next = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            putForever(dir(), next, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 120)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // If the child ended by itself (deadline reached, or exit code 2 or 3 on a failure), the
        // kill came too late to test anything.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

        std::map<qint64, qint64> lastReported;  // key index -> n
        qint64 maxReported = next - 1;
        qint64 n;
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            lastReported[n % kKeys] = n;
            maxReported = std::max(maxReported, n);
        }
        close(fds[0]);

        auto store = Store::open("crash", dir());
        for (const auto& [index, reported] : lastReported) {
            const Value stored = store->get(keyFor(index)).toMap().value("n");
            // The last reported put is there, or a later one that was under way at the kill.
            EXPECT_GE(stored.toInteger(), reported) << "round " << round << " key " << index;
            // Only the put under way at the kill, numbered maxReported + 1, can be larger than
            // every reported n.
            EXPECT_LE(stored.toInteger(), maxReported + 1) << "round " << round << " key " << index;
            EXPECT_EQ(stored.toInteger() % kKeys, index);
        }
        // Skipping maxReported + 1, which may have landed unreported, keeps the next round's
        // numbers above anything on disk.
        next = maxReported + 2;
    }
    // A round with no reports raises next by only 1, so twenty empty rounds would end at 20;
    // passing 40 shows that puts were made.
    EXPECT_GT(next, 20 * 2) << "the children made no puts";
}

} // namespace
} // namespace penwick
