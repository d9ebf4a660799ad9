#include "core/id/uuid.h"

#include <QUuid>

namespace penwick {

QString newUuid()
{
    // QUuid::createUuid makes a random (version 4) UUID; WithoutBraces gives lower-case hex.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace penwick
