/*
 * Checks a requested tab index against the five tabs, and stores it only when it differs from the
 * current one.
 */
#include "providers/selected_tab_provider.h"

#include "core/error.h"

namespace penwick {

void SelectedTabNotifier::select(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        throw Error(QStringLiteral("There is no tab %1: the tabs are numbered 0 to %2.").arg(tab).arg(kTabCount - 1));
    if (tab != state())
        setState(tab);
}

} // namespace penwick
