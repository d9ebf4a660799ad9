/*
 * Turns salvage reports into paragraphs for the user. Each store damaged before its end gets a
 * paragraph that names its kind of data, the records recovered and lost, and where the unreadable
 * bytes went. An optional line about entries gathered into the orphan journal and a closing backup
 * line follow. A fixed table maps store names to wording, with a generic fallback for stores it
 * does not list.
 */
#include "services/damage_notice.h"

#include "services/orphaned_entries.h"

#include <QStringList>

namespace penwick {
namespace {

// How a store's data is named to the user.
struct DataKind {
    const char* store;
    const char* holds;     // "the file that holds ..."
    const char* singular;  // one record
    const char* plural;    // several records
};

constexpr DataKind kKinds[] = {
    {"settings", "your settings", "setting", "settings"},
    {"journals", "your journals", "journal", "journals"},
    {"entries", "your entries", "entry", "entries"},
    {"tags", "your tags", "tag", "tags"},
    {"search_index", "the search index", "search index record", "search index records"},
    {"prompts", "your writing prompts", "prompt record", "prompt records"},
    {"backlinks", "the links between your entries", "link record", "link records"},
    {"attachments", "your attachments", "attachment", "attachments"},
};

DataKind kindOf(const QString& storeName)
{
    for (const DataKind& kind : kKinds) {
        if (storeName == QLatin1String(kind.store))
            return kind;
    }
    // An unlisted store has no holds phrase. paragraphFor checks for that null and names the store
    // itself, while the counts fall back to "record" and "records".
    return {nullptr, nullptr, "record", "records"};
}

QString counted(qsizetype n, const DataKind& kind)
{
    // The singular is chosen only for exactly 1, so a count of 0 reads "0 entries".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? kind.singular : kind.plural));
}

QString paragraphFor(const SalvageReport& report)
{
    const DataKind kind = kindOf(report.storeName);
    QString text = kind.holds ? QStringLiteral("Part of the file that holds %1 was damaged.").arg(QLatin1String(kind.holds))
                              : QStringLiteral("Part of the store \"%1\" was damaged.").arg(report.storeName);
    text += QStringLiteral(" Penwick recovered %1").arg(counted(report.recordsRecovered, kind));

    const qsizetype lost = report.lastChangeLost.size();
    const qsizetype gone = report.lastChangeLostAbsent;
    // Lost records split into those now absent and those restored to an earlier value. For
    // example, 5 lost with 2 gone gives "; 5 entries lost their last change: 2 gone, 3 back as
    // before".
    const qsizetype earlier = lost - gone;
    if (lost > 0) {
        // When the loss was not fully traced, the count is only a lower bound and is prefixed with
        // "at least ".
        text += QStringLiteral("; %1%2 %3 last change")
                    .arg(report.lossFullyTraced ? QString() : QStringLiteral("at least "), counted(lost, kind),
                         lost == 1 ? QStringLiteral("lost its") : QStringLiteral("lost their"));
        if (earlier == 0)
            text += lost == 1 ? QStringLiteral(" and is gone") : QStringLiteral(" and are gone");
        else if (gone == 0)
            text += lost == 1 ? QStringLiteral(" and is back as it was before it")
                              : QStringLiteral(" and are back as they were before it");
        else
            text += QStringLiteral(": %1 gone, %2 back as before").arg(gone).arg(earlier);
    } else if (!report.lossFullyTraced) {
        // With nothing traced as lost but the trace incomplete, loss cannot be ruled out, so the
        // paragraph hedges instead of staying silent. kind.plural is set for every kind, the
        // fallback included.
        text += QStringLiteral("; some %1 may have lost their last change").arg(QLatin1String(kind.plural));
    }
    text += QLatin1Char('.');

    const QString bytes = report.unreadableBytes == 1 ? QStringLiteral("1 unreadable byte")
                                                      : QStringLiteral("%1 unreadable bytes").arg(report.unreadableBytes);
    // The unreadable bytes are reported with the path they were kept in, or, when no path is set,
    // only counted.
    if (!report.damagedBytesPath.isEmpty())
        text += QStringLiteral(" %1 %2 kept in %3.")
                    .arg(bytes, report.unreadableBytes == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                         report.damagedBytesPath);
    else
        text += QStringLiteral(" It found %1.").arg(bytes);
    if (!report.problem.isEmpty())
        text += QLatin1Char(' ') + report.problem;
    return text;
}

} // namespace

QString damageNotice(const QList<SalvageReport>& reports, qsizetype orphansGathered)
{
    QStringList paragraphs;
    for (const SalvageReport& report : reports) {
        // A report that fails isDamagedBeforeEnd, such as a frame cut short at the end of a file,
        // produces no paragraph.
        if (report.isDamagedBeforeEnd())
            paragraphs.append(paragraphFor(report));
    }
    // This is taken before the orphan line is appended, so an orphan line on its own does not earn
    // the backup line.
    const bool damaged = !paragraphs.isEmpty();
    if (orphansGathered > 0) {
        paragraphs.append(orphansGathered == 1
                              ? QStringLiteral("1 entry whose journal was lost is now in the journal \"%1\".")
                                    .arg(QLatin1String(OrphanedEntries::kJournalTitle))
                              : QStringLiteral("%1 entries whose journal was lost are now in the journal \"%2\".")
                                    .arg(orphansGathered)
                                    .arg(QLatin1String(OrphanedEntries::kJournalTitle)));
    }
    if (damaged)
        paragraphs.append(QStringLiteral("A backup can restore the rest."));
    // Paragraphs are joined by single newlines; with no damage and no orphans the result is an
    // empty string.
    return paragraphs.join(QLatin1Char('\n'));
}

} // namespace penwick
