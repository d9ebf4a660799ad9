/*
 * Builds the wording penwick-store prints about damage, turning DamagedSpan lists, lost-change
 * counts and keys into text for the verify, salvage and dump reports.
 */
#include "damage_text.h"

#include "tagged_json.h"

#include "core/storage/json_codec.h"

#include <QStringList>

namespace penwick::storetool {

QString spanCount(std::size_t spans)
{
    // Zero falls to the plural form: "0 spans".
    return spans == 1 ? QStringLiteral("1 span") : QStringLiteral("%1 spans").arg(spans);
}

QString spanList(const std::vector<DamagedSpan>& spans)
{
    QStringList parts;
    for (const DamagedSpan& span : spans)
        parts.append(QStringLiteral("%1 bytes at byte %2").arg(span.length).arg(span.offset));
    return parts.join(QLatin1String(", "));
}

QStringList spanLines(const std::vector<DamagedSpan>& spans, bool endsInCutFrame)
{
    QStringList lines;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // Only the last span can be the cut final frame; with two spans and endsInCutFrame set,
        // only the second line gets the suffix.
        const bool cut = endsInCutFrame && i + 1 == spans.size();
        lines.append(QStringLiteral("damaged span at byte %1: %2 bytes%3")
                         .arg(spans[i].offset)
                         .arg(spans[i].length)
                         .arg(cut ? QStringLiteral(", a final frame cut short") : QString()));
    }
    return lines;
}

QString lostChangeCount(qsizetype traced, bool fullyTraced)
{
    return fullyTraced ? QString::number(traced) : QStringLiteral("at least %1").arg(traced);
}

QString keyList(const QList<StoreKey>& keys)
{
    if (keys.isEmpty())
        return {};
    QStringList shown;
    for (const StoreKey& key : keys)
        shown.append(QString::fromUtf8(json::serialize(keyToJson(key))));
    return QStringLiteral(" (%1)").arg(shown.join(QLatin1String(", ")));
}

} // namespace penwick::storetool
