#pragma once
// The texts the statistics panel writes: the compact word total, the labels under the journal
// bars and on the chart grids, and the mood labels and colours.

#include "models/entry_mood.h"

#include <QColor>
#include <QString>

namespace penwick {

// Below 1,000 in plain decimal; from 1,000 up in thousands with one decimal and "K"; from
// 1,000,000 up in millions with one decimal and "M" (1500 -> "1.5K", 2340000 -> "2.3M").
QString compactCount(qint64 value);

// A label of more than 10 characters cut to its first 8 and "..".
QString barLabel(const QString& label);

// The integer nearest value, halves away from zero, as text.
QString roundedLabel(double value);

// "Great" .. "Terrible".
QString moodLabel(EntryMood mood);
// The fixed colour of the mood in the mood charts.
QColor moodColor(EntryMood mood);

} // namespace penwick
