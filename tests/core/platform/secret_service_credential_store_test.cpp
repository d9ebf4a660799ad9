/*
 * Tests SecretServiceCredentialStore in one of two modes, chosen by PENWICK_TEST_KEYRING. By
 * default it points the session bus at a socket that does not exist. It then checks that write,
 * read and delete all fail within five seconds, and that the secret appears neither in a failure
 * message nor in any file under a temporary home. With the variable set to 1, it runs a write,
 * read, delete and read round trip against a real, unlocked keyring. Each store gets a fresh name
 * from newUuid, so runs cannot see each other's entries.
 */
#include "core/id/uuid.h"
#include "core/platform/secret_service_credential_store.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace penwick {
namespace {

// Set to 1 in a session with an unlocked keyring (see the round trip below) to test against it.
bool realKeyringRequested() { return qEnvironmentVariable("PENWICK_TEST_KEYRING") == "1"; }

// One slot per job, filled by its callback. complete() turns true only once all three have
// answered.
struct Answers {
    std::optional<CredentialChange> write;
    std::optional<CredentialRead> read;
    std::optional<CredentialChange> remove;
    bool complete() const { return write && read && remove; }
};

TEST(SecretServiceCredentialStore, WithoutASessionBusEveryJobFailsSoonAndNothingLandsInAFile)
{
    if (realKeyringRequested())
        GTEST_SKIP() << "running against the real keyring instead";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Home and both XDG directories are moved into the temporary directory, so any file the store
    // might write falls inside the scan below.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    // The bus address names a socket path that is never created, so connecting fails.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.path() + "/no-bus").toLocal8Bit());
    qunsetenv("DISPLAY");

    const QString secret = "sk-never-on-disk-5e7f";
    SecretServiceCredentialStore store("Penwick-test-" + newUuid());
    QObject context;
    Answers answers;
    QElapsedTimer elapsed;
    elapsed.start();
    store.writeApiKey(secret, &context, [&](const CredentialChange& c) { answers.write = c; });
    store.readApiKey(&context, [&](const CredentialRead& r) { answers.read = r; });
    store.deleteApiKey(&context, [&](const CredentialChange& c) { answers.remove = c; });

    // qWaitFor runs the event loop until all three answers arrive or 5000 ms pass. An ASSERT here
    // keeps the dereferences below from touching empty optionals.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.complete(); }, 5000));
    // This shows the jobs failed quickly on their own rather than hanging until the wait gave up.
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_FALSE(answers.write->succeeded());
    EXPECT_FALSE(answers.write->failureMessage().isEmpty());
    // A failure message must never echo the secret it was given.
    EXPECT_FALSE(answers.write->failureMessage().contains(secret));
    EXPECT_EQ(answers.read->outcome(), CredentialRead::Outcome::Failed);
    EXPECT_FALSE(answers.remove->succeeded());

    // Every file under the temporary home is read, hidden ones included, at any depth.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << file.fileName().toStdString();
    }
}

// Against a working keyring, in a throwaway session (one command line):
//   HOME=$tmp XDG_RUNTIME_DIR=$tmp/run PENWICK_TEST_KEYRING=1 dbus-run-session -- sh -c
//     'printf %s pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec ./secret_service_tests'
TEST(SecretServiceCredentialStore, RoundTripThroughARealKeyring)
{
    if (!realKeyringRequested())
        GTEST_SKIP() << "set PENWICK_TEST_KEYRING=1 in a session with an unlocked keyring";
    SecretServiceCredentialStore store("Penwick-test-" + newUuid());
    QObject context;
    std::optional<CredentialChange> written, removed;
    std::optional<CredentialRead> found, gone;

    store.writeApiKey("sk-round-trip", &context, [&](const CredentialChange& c) { written = c; });
    store.readApiKey(&context, [&](const CredentialRead& r) { found = r; });
    store.deleteApiKey(&context, [&](const CredentialChange& c) { removed = c; });
    store.readApiKey(&context, [&](const CredentialRead& r) { gone = r; });
    // Only the last read is waited for. The dereferences below assume the earlier jobs answered
    // before it, in the order they started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.has_value(); }, 10000));

    EXPECT_TRUE(written->succeeded()) << written->failureMessage().toStdString();
    ASSERT_EQ(found->outcome(), CredentialRead::Outcome::Found) << found->failureMessage().toStdString();
    EXPECT_EQ(found->secret(), "sk-round-trip");
    EXPECT_TRUE(removed->succeeded()) << removed->failureMessage().toStdString();
    // After the delete, the read reports NoEntry rather than Failed.
    EXPECT_EQ(gone->outcome(), CredentialRead::Outcome::NoEntry);
}

} // namespace
} // namespace penwick
