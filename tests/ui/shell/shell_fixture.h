#pragma once
// A provider scope over real stores in a temporary directory, for the shell's widget tests.

#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace penwick {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage.init();
        scope.bindStorageService(storage);
        scope.bindCredentialStore(credentials);
    }

    // Shows window at the default window size and waits until it is the active window, so
    // that shortcuts reach it.
    static void showActive(QWidget& window)
    {
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTemporaryDir dir;
    StorageService storage{dir.path()};
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
    InMemoryCredentialStore credentials;
    AppScope scope{clock};
};

} // namespace penwick
