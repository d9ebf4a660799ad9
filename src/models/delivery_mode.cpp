/*
 * Converts delivery modes to and from their stored names, parsing by searching the list of every
 * mode.
 */
#include "models/delivery_mode.h"

namespace penwick {

QString deliveryModeName(DeliveryMode mode)
{
    switch (mode) {
    case DeliveryMode::sequential: return QStringLiteral("sequential");
    case DeliveryMode::random: return QStringLiteral("random");
    case DeliveryMode::randomNoRepeat: return QStringLiteral("randomNoRepeat");
    case DeliveryMode::weighted: return QStringLiteral("weighted");
    }
    // This is reached only for a value outside the enum, and the empty name it gives never parses
    // back.
    return {};
}

std::optional<DeliveryMode> deliveryModeFromName(const QString& name)
{
    for (DeliveryMode mode : kDeliveryModes) {
        if (deliveryModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

} // namespace penwick
