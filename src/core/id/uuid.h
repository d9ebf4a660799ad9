#pragma once
// Record identifiers: random version-4 UUIDs in their 36-character lower-case form.

#include <QString>

namespace penwick {

QString newUuid();

} // namespace penwick
