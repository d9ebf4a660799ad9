#pragma once
// The logging category of every failure the user need not see: a load that kept the previous
// list, background link detection, an entry that was gone when a view asked to open it. Failures
// the user must see go to the shell's message bar (UserMessageNotifier) and are logged here too.

#include <QLoggingCategory>

namespace penwick {

// "penwick": warnings print by default; QT_LOGGING_RULES="penwick.info=true" adds the info lines.
Q_DECLARE_LOGGING_CATEGORY(lcPenwick)

} // namespace penwick
