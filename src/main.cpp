// Penwick's start-up: opens the stores and shows the main window.

#include "core/error.h"
#include "core/storage/storage_service.h"
#include "core/theme/font_loader.h"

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

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Penwick"));
    window.setMinimumSize(800, 600);
    auto* label = new QLabel(QStringLiteral("Your journals are stored in %1").arg(storage.directory()));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1200, 800);
    window.show();
    return QApplication::exec();
}
