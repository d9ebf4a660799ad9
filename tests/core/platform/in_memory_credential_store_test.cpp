/*
 * Tests the in-memory credential store's asynchronous contract. Answers are queued and delivered
 * only when events are processed, in the order the jobs started, and they are dropped once their
 * context object is destroyed. A store told to fail reports the same message to every job and
 * keeps its key.
 */
#include "core/platform/in_memory_credential_store.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

void settle()
{
    // Posted events are delivered first, and then any remaining events are handled, so every
    // queued answer arrives before the checks.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Answers come later, in the order the jobs were started, and never to a context that is gone.
TEST(InMemoryCredentialStore, AnswersLaterInOrder)
{
    InMemoryCredentialStore store;
    auto context = std::make_unique<QObject>();
    QStringList answers;
    const auto onChange = [&](const CredentialChange& c) { answers << (c.succeeded() ? "changed" : "failed"); };
    const auto onRead = [&](const CredentialRead& r) {
        answers << (r.outcome() == CredentialRead::Outcome::Found ? "found " + r.secret() : "no entry");
    };

    store.writeApiKey("sk-1", context.get(), onChange);
    store.readApiKey(context.get(), onRead);
    store.deleteApiKey(context.get(), onChange);
    store.readApiKey(context.get(), onRead);
    // No job answers during its own call.
    EXPECT_TRUE(answers.isEmpty());
    settle();
    // Each read sees the write or delete started before it, because jobs are applied in order.
    EXPECT_EQ(answers, (QStringList{"changed", "found sk-1", "changed", "no entry"}));

    store.readApiKey(context.get(), onRead);
    // Destroying the context before the events run means this read's answer is never delivered, so
    // the count stays at 4.
    context.reset();
    settle();
    EXPECT_EQ(answers.size(), 4);
}

TEST(InMemoryCredentialStore, AFailingStoreChangesNothing)
{
    // The store starts holding a key, so the last check can show that nothing replaced or removed
    // it.
    InMemoryCredentialStore store(QString("sk-kept"));
    QObject context;
    store.failWith("The keyring is locked.");
    QStringList failures;
    store.writeApiKey("sk-other", &context, [&](const CredentialChange& c) { failures << c.failureMessage(); });
    store.deleteApiKey(&context, [&](const CredentialChange& c) { failures << c.failureMessage(); });
    store.readApiKey(&context, [&](const CredentialRead& r) {
        EXPECT_EQ(r.outcome(), CredentialRead::Outcome::Failed);
        failures << r.failureMessage();
    });
    settle();

    EXPECT_EQ(failures, QStringList(3, "The keyring is locked."));
    EXPECT_EQ(store.apiKey(), "sk-kept");
}

} // namespace
} // namespace penwick
