// Penwick's start-up: opens the stores, binds them to the application scope and shows the
// main window in the user's theme.

#include "core/error.h"
#include "core/platform/secret_service_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"
#include "core/theme/theme_notifier.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"
#include "providers/journal_provider.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Penwick"));
    penwick::FontLoader(penwick::FontLoader::standardDirectories(QStringLiteral(PENWICK_FONT_DIR))).load();

    penwick::StorageService storage(penwick::StorageService::defaultDocumentsDirectory());
    try {
        storage.init();
    } catch (const penwick::Error& e) {
        std::fprintf(stderr, "Penwick could not open its data: %s\n", e.what());
        QMessageBox::critical(nullptr, QStringLiteral("Penwick"),
                              QStringLiteral("Penwick could not open its data.\n\n%1").arg(e.message()));
        return 1;
    }

    penwick::SystemClock clock;
    penwick::SecretServiceCredentialStore credentials;
    penwick::AppScope scope(clock);
    scope.bindStorageService(storage);
    scope.bindCredentialStore(credentials);

    auto applyTheme = [&] {
        const penwick::AppTheme theme = penwick::AppTheme::buildTheme(scope.theme().state());
        QApplication::setPalette(theme.palette());
        QFont font = QApplication::font();
        font.setFamily(theme.fontFamily());
        QApplication::setFont(font);
    };
    applyTheme();
    QObject::connect(&scope.theme(), &penwick::NotifierBase::changed, &app, applyTheme);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Penwick"));
    window.setMinimumSize(900, 600);
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    auto showSummary = [&] {
        label->setText(QStringLiteral("Journals: %1 — stored in %2")
                           .arg(scope.journals().state().journals().size())
                           .arg(storage.directory()));
    };
    showSummary();
    QObject::connect(&scope.journals(), &penwick::NotifierBase::changed, label, showSummary);
    window.setCentralWidget(label);
    window.resize(1200, 800);
    window.show();
    return QApplication::exec();
}
