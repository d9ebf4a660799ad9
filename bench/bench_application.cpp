/*
 * Builds the Qt application object a suite asks for, or nothing when one already exists. Core
 * needs no display. Gui and Widgets first get a display platform and a runtime directory in the
 * environment, each filled in here only when the caller left it unset, because Qt reads both while
 * the object is constructed.
 */
#include "bench/bench_application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace penwick::bench {

std::unique_ptr<QCoreApplication> makeApplicationIfNone(const BenchContext& context, ApplicationKind kind)
{
    if (QCoreApplication::instance())
        return nullptr;
    // These are static because Qt keeps referring to argc and argv for the application's whole
    // life, so they must outlive this function.
    static int argc = 1;
    static char name[] = "penwick_bench";
    static char* argv[] = {name, nullptr};
    if (kind == ApplicationKind::Core)
        return std::make_unique<QCoreApplication>(argc, argv);

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The runtime directory lives under the suite's private temporary folder and is limited to
    // owner read, write and execute, the mode the XDG rules ask of a runtime directory.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = context.directory + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    if (kind == ApplicationKind::Gui)
        return std::make_unique<QGuiApplication>(argc, argv);
    // Widgets is the only kind left here, so it gets a full QApplication.
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace penwick::bench
