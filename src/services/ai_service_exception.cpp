/*
 * Builds the displayed form of an AI failure by prefixing the class name.
 */
#include "services/ai_service_exception.h"

namespace penwick {

QString AiServiceException::toString() const
{
    return QStringLiteral("AiServiceException: ") + message();
}

} // namespace penwick
