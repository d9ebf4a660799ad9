#pragma once
// A row of a pop-up menu drawn by the journal list itself: an icon, 8 px space and a label,
// each in its own colour role, so a destructive item can be red from end to end.

#include "core/theme/color_role.h"

#include <QString>

#include <functional>

class QMenu;
class QWidgetAction;

namespace penwick {

// Adds to menu an item showing icon (in iconRole) and label (in labelRole) on the menu's
// surface colour. Triggering the item, by a click on it or by QAction::trigger(), closes the
// menu and runs onTrigger. The item's text is label. Returns the item.
QWidgetAction* addMenuRow(QMenu& menu, char16_t icon, ColorRole iconRole, const QString& label, ColorRole labelRole,
                          std::function<void()> onTrigger);

} // namespace penwick
