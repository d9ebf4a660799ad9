/*
 * Turns statistics values into the strings and colours that the insight charts and cards show:
 * compact counts, shortened bar labels, rounded grid labels, and the name and fixed colour of each
 * mood.
 */
#include "ui/insights/statistics_texts.h"

#include <cmath>

namespace penwick {

QString compactCount(qint64 value)
{
    if (value >= 1'000'000)
        return QString::number(double(value) / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (value >= 1'000)
        return QString::number(double(value) / 1'000, 'f', 1) + QLatin1Char('K');
    return QString::number(value);
}

QString barLabel(const QString& label)
{
    // A label of exactly 10 characters stays whole; from 11 on it becomes its first 8 plus "..",
    // so a cut label is 10 long.
    return label.size() > 10 ? label.left(8) + QStringLiteral("..") : label;
}

QString roundedLabel(double value)
{
    // std::round sends halves away from zero: 2.5 gives "3" and -2.5 gives "-3".
    return QString::number(qint64(std::round(value)));
}

QString moodLabel(EntryMood mood)
{
    switch (mood) {
    case EntryMood::great: return QStringLiteral("Great");
    case EntryMood::good: return QStringLiteral("Good");
    case EntryMood::neutral: return QStringLiteral("Neutral");
    case EntryMood::bad: return QStringLiteral("Bad");
    case EntryMood::terrible: return QStringLiteral("Terrible");
    }
    // Only a value outside the five listed moods gets here and gets an empty string.
    return {};
}

QColor moodColor(EntryMood mood)
{
    switch (mood) {
    case EntryMood::great: return QColor::fromRgba(0xFF10AC84);
    case EntryMood::good: return QColor::fromRgba(0xFF48DBFB);
    case EntryMood::neutral: return QColor::fromRgba(0xFFFECA57);
    case EntryMood::bad: return QColor::fromRgba(0xFFFF9F43);
    case EntryMood::terrible: return QColor::fromRgba(0xFFFF6B6B);
    }
    // A value outside the listed moods gets a default-constructed, invalid QColor.
    return {};
}

} // namespace penwick
