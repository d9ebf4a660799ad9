/*
 * Wraps the shell's content in a margin-free, spacing-free layout and owns an AutoBackup for as
 * long as this wrapper lives.
 */
#include "ui/shell/auto_update_checker.h"

#include "core/time/one_shot_timer.h"
#include "providers/app_scope.h"
#include "providers/auto_backup.h"

#include <QVBoxLayout>

namespace penwick {

AppShell::AutoUpdateChecker::AutoUpdateChecker(AppScope& scope, QWidget* content, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("autoUpdateChecker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    // The backup gets its own Qt one-shot timer and is started once here; the unique_ptr releases
    // it when the wrapper is destroyed.
    autoBackup_ = std::make_unique<AutoBackup>(scope_.settings(), scope_.backups(), std::make_unique<QtOneShotTimer>());
    autoBackup_->start();
}

AppShell::AutoUpdateChecker::~AutoUpdateChecker() = default;

} // namespace penwick
