#pragma once
// The invisible wrapper around the shell's content that runs the start-up update check and
// the automatic-backup timer; it shows its child unchanged.

#include "ui/shell/app_shell.h"

#include <memory>

namespace penwick {

class AutoBackup;

// Contract: shows content, which it takes over, filling its whole area, and runs the automatic
// backup from its creation until it is destroyed. The start-up update check is not in place yet.
class AppShell::AutoUpdateChecker final : public QWidget {
public:
    AutoUpdateChecker(AppScope& scope, QWidget* content, QWidget* parent = nullptr);
    ~AutoUpdateChecker() override;

private:
    AppScope& scope_;
    std::unique_ptr<AutoBackup> autoBackup_;
};

} // namespace penwick
