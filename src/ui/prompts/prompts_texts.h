#pragma once
// The texts the prompts tab derives from the pools' state: menu labels, chips and counts.

#include "models/delivery_mode.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace penwick {

// A starter pack's menu label: its key with underscores as spaces and the first letter upper
// case ("self_reflection" reads "Self reflection").
QString starterPackLabel(const QString& key);

// The mode chip of the detail panel: "Sequential", "Random", "Random (No Repeat)", "Weighted".
QString deliveryModeLabel(DeliveryMode mode);
// The mode's segment in the pool dialog: "Sequential", "Random", "No Repeat", "Weighted".
QString deliveryModeSegmentLabel(DeliveryMode mode);
// The icon of the mode's segment in the pool dialog.
char16_t deliveryModeIcon(DeliveryMode mode);

// "N prompts", with no singular form.
QString promptCountLabel(qsizetype count);
// "w:" and the weight with one decimal ("w:1.0").
QString weightLabel(double weight);

// What the add form's weight field holds as a weight: a decimal number, or 1.0.
double parseWeight(const QString& text);
// What the add form's cooldown field holds as days: an integer, or none.
std::optional<qint64> parseCooldownDays(const QString& text);
// What the pool dialog's priority field holds: an integer once trimmed, or 0.
qint64 parsePriority(const QString& text);

} // namespace penwick
