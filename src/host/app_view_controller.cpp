/*
 * Hosts the root view in a zero-margin layout so it fills the controller.
 */
#include "host/app_view_controller.h"

#include <QVBoxLayout>

namespace penwick {

AppViewController::AppViewController(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

AppViewController::~AppViewController()
{
    // Deleted in the body so it goes before the plugins_ member, destroyed only after this body;
    // an emptied QPointer deletes nothing.
    delete rootView_;
}

void AppViewController::setRootView(QWidget* root)
{
    delete rootView_;
    rootView_ = root;
    layout()->addWidget(root);
}

} // namespace penwick
