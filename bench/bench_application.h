#pragma once
// The Qt application object a suite needs, made only when none exists yet, so suites that run
// one after another in the same process each get the kind they need. Gui and Widgets render
// offscreen unless the caller chose a platform.

#include "bench/benchmarks.h"

#include <QCoreApplication>

#include <memory>

namespace penwick::bench {

enum class ApplicationKind { Core, Gui, Widgets };

// Returns the application it made (destroy it when the suite ends), or none when one exists.
std::unique_ptr<QCoreApplication> makeApplicationIfNone(const BenchContext& context, ApplicationKind kind);

} // namespace penwick::bench
