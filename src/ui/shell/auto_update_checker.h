#pragma once
// The invisible wrapper around the shell's content that runs the start-up update check and
// the automatic-backup timer; it shows its child unchanged.

#include "ui/shell/app_shell.h"

namespace penwick {

// Contract: shows content, which it takes over, filling its whole area. The checks it is
// meant to run are not in place yet: for now it only hosts its child.
class AppShell::AutoUpdateChecker final : public QWidget {
public:
    AutoUpdateChecker(AppScope& scope, QWidget* content, QWidget* parent = nullptr);

private:
    AppScope& scope_;
};

} // namespace penwick
