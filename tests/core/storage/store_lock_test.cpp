#include "core/storage/storage_service.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"
#include "temp_store_dir.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace penwick {
namespace {

using testing::StoreDirTest;

// The child side: runs only when a test below starts this binary again for it, as a separate
// program, so it shares nothing with the parent but the files.
TEST(StoreLockChild, DISABLED_Open)
{
    const QString dir = qEnvironmentVariable("PENWICK_CHILD_DIR");
    int code = 0;
    try {
        if (qEnvironmentVariable("PENWICK_CHILD_OPENS") == "service")
            StorageService(dir).init();
        else
            Store::open("entries", dir)->put("theirs", 2);
    } catch (const StoreError& e) {
        std::printf("child error: %s\n", e.what());
        code = 1;
    }
    std::fflush(stdout);
    _exit(code);
}

// Starts another process that opens `what` in dir; returns its exit code (0 opened, 1 refused).
int openInAnotherProcess(const QString& dir, const QString& what, QString* output = nullptr)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PENWICK_CHILD_DIR", dir);
    env.insert("PENWICK_CHILD_OPENS", what);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=StoreLockChild.DISABLED_Open", "--gtest_also_run_disabled_tests"});
    if (!child.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(child.readAllStandardOutput());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

TEST_F(StoreDirTest, ASecondProcessCannotOpenAnOpenStore)
{
    auto store = Store::open("entries", dir());
    store->put("mine", 1);

    QString message;
    EXPECT_EQ(openInAnotherProcess(dir(), "store", &message), 1);
    EXPECT_TRUE(message.contains("in use by another running copy")) << message.toStdString();
    // The refused process touched nothing.
    EXPECT_EQ(store->get("mine"), Value(1));

    // Once the first process lets go, the next one can open it.
    store.reset();
    EXPECT_EQ(openInAnotherProcess(dir(), "store"), 0);
    EXPECT_EQ(Store::open("entries", dir())->get("theirs"), Value(2));
}

TEST_F(StoreDirTest, ASecondCopyOfTheApplicationDoesNotStart)
{
    StorageService first(dir());
    first.init();
    QString message;
    EXPECT_EQ(openInAnotherProcess(dir(), "service", &message), 1);
    EXPECT_TRUE(message.contains("\"settings\"")) << message.toStdString();  // the first store opened
}

} // namespace
} // namespace penwick
