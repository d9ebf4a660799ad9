#include "ui/shell/auto_update_checker.h"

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
}

} // namespace penwick
