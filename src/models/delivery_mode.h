#pragma once
// DeliveryMode: how a prompt pool picks the next prompt when the user asks it for one; stored
// by its name.

#include <QString>

#include <array>
#include <optional>

namespace penwick {

enum class DeliveryMode { sequential, random, randomNoRepeat, weighted };

// Every mode, in the order of the pool dialog's segments.
inline constexpr std::array<DeliveryMode, 4> kDeliveryModes = {DeliveryMode::sequential, DeliveryMode::random,
                                                               DeliveryMode::randomNoRepeat, DeliveryMode::weighted};

// The stored name: "sequential", "random", "randomNoRepeat", "weighted".
QString deliveryModeName(DeliveryMode mode);
// The mode whose stored name is exactly name; none for any other text.
std::optional<DeliveryMode> deliveryModeFromName(const QString& name);

} // namespace penwick
