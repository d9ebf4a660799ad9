#include "app.h"

#include <QLabel>
#include <QVBoxLayout>

namespace penwick {

PenwickApp::PenwickApp(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Penwick"), this));
}

} // namespace penwick
