#pragma once
// The words the window shows once at start when a store had to be salvaged: what kind of data
// was damaged, how much came back, what lost its last change, where the unreadable bytes were
// kept, and where entries without a journal went. A frame cut short at the end of a file (a
// write a crash interrupted) is no damage to speak of and gets no words.

#include "core/storage/salvage_report.h"

#include <QList>
#include <QString>

namespace penwick {

// One line per store damaged before its end, in the order given; a line on the entries moved
// into the journal "Recovered entries" when orphansGathered > 0; after any damage the closing
// line "A backup can restore the rest.". Empty when there is nothing to tell.
QString damageNotice(const QList<SalvageReport>& reports, qsizetype orphansGathered);

} // namespace penwick
