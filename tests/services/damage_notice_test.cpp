// The words start-up shows about damaged stores: kind of data, counts in the right number,
// where the unreadable bytes went, and silence for a write cut short at the end.

#include "services/damage_notice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace penwick {
namespace {

// A report of damage before the end of the store's file, as the store's open makes it.
SalvageReport damaged(const QString& store, qsizetype recovered, QList<StoreKey> lost, qint64 bytes)
{
    // The single span starts at offset 100, so the damage lies before the end of the file; its
    // length is also the unreadable byte count the notice reports.
    SalvageReport report;
    report.storeName = store;
    report.damagedSpans = {{100, bytes}};
    report.unreadableBytes = bytes;
    report.recordsRecovered = recovered;
    // The number of these keys becomes the count of records that lost their last change.
    report.lastChangeLost = std::move(lost);
    report.damagedBytesPath = QStringLiteral("/docs/penwick/%1.store.damaged-20240501-090000").arg(store);
    return report;
}

SalvageReport cutAtTheEnd(const QString& store)
{
    // On its own, a cut final frame gives no notice at all, even with a span set.
    SalvageReport report = damaged(store, 4, {}, 7);
    report.endsInCutFrame = true;
    return report;
}

// One notice case: the reports, the count of entries moved to "Recovered entries", and the exact
// text expected.
struct NoticeCase {
    const char* name;
    QList<SalvageReport> reports;
    qsizetype orphans;
    QString expected;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class DamageNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(DamageNoticeTest, SaysWhatWasDamagedAndWhatBecameOfIt)
{
    // Compared as std::string so a mismatch shows both texts in full.
    EXPECT_EQ(damageNotice(GetParam().reports, GetParam().orphans).toStdString(), GetParam().expected.toStdString());
}

SalvageReport untraced(SalvageReport report)
{
    // An untraced loss is reported as "at least N", or as "some may have" when no lost keys are
    // known.
    report.lossFullyTraced = false;
    return report;
}

SalvageReport notKept(SalvageReport report)
{
    // With no path to name, the notice says it found the bytes and then quotes the problem text.
    report.damagedBytesPath.clear();
    report.problem = QStringLiteral("The unreadable bytes could not be kept: No space left on device");
    return report;
}

SalvageReport withGone(SalvageReport report, qsizetype gone)
{
    // Of the lost keys, this many are gone and the rest are back as before: 1 of 3 gives "1 gone,
    // 2 back as before". When all are gone, only "are gone" is said.
    report.lastChangeLostAbsent = gone;
    return report;
}

SalvageReport alsoCut(SalvageReport report)
{
    // Adds a second span plus the cut flag; the earlier span still has to be reported.
    report.damagedSpans.push_back({900, 5});
    report.endsInCutFrame = true;
    return report;
}

// Counts take singular or plural (1 byte, 32 entries), each damaged store gets its own line, and
// the closing backup line appears only when some damage was reported. A store name the notice does
// not know is quoted and its items are called records. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageNoticeTest,
    ::testing::Values(
        NoticeCase{"Nothing", {}, 0, ""},
        NoticeCase{"OnlyACutFinalFrame", {cutAtTheEnd("entries")}, 0, ""},
        NoticeCase{"Entries",
                   {damaged("entries", 32, {"e1"}, 19)},
                   0,
                   "Part of the file that holds your entries was damaged. Penwick recovered 32 entries; 1 entry lost "
                   "its last change and is back as it was before it. 19 unreadable bytes were kept in "
                   "/docs/penwick/entries.store.damaged-20240501-090000.\nA backup can restore the rest."},
        NoticeCase{"DamageBeforeACutFinalFrame",
                   {alsoCut(withGone(damaged("tags", 1, {"a", "b"}, 1), 2))},
                   0,
                   "Part of the file that holds your tags was damaged. Penwick recovered 1 tag; 2 tags lost their last "
                   "change and are gone. 1 unreadable byte was kept in /docs/penwick/tags.store.damaged-20240501-090000.\n"
                   "A backup can restore the rest."},
        NoticeCase{"SomeGoneSomeBack",
                   {withGone(damaged("entries", 5, {"a", "b", "c"}, 300), 1)},
                   0,
                   "Part of the file that holds your entries was damaged. Penwick recovered 5 entries; 3 entries lost "
                   "their last change: 1 gone, 2 back as before. 300 unreadable bytes were kept in "
                   "/docs/penwick/entries.store.damaged-20240501-090000.\nA backup can restore the rest."},
        NoticeCase{"LossNotFullyTraced",
                   {untraced(withGone(damaged("journals", 3, {"j"}, 512), 1))},
                   0,
                   "Part of the file that holds your journals was damaged. Penwick recovered 3 journals; at least 1 "
                   "journal lost its last change and is gone. 512 unreadable bytes were kept in "
                   "/docs/penwick/journals.store.damaged-20240501-090000.\nA backup can restore the rest."},
        NoticeCase{"NoKnownLossNotFullyTraced",
                   {untraced(damaged("settings", 1, {}, 512))},
                   0,
                   "Part of the file that holds your settings was damaged. Penwick recovered 1 setting; some settings "
                   "may have lost their last change. 512 unreadable bytes were kept in "
                   "/docs/penwick/settings.store.damaged-20240501-090000.\nA backup can restore the rest."},
        NoticeCase{"BytesThatCouldNotBeKept",
                   {notKept(damaged("entries", 0, {}, 40))},
                   0,
                   "Part of the file that holds your entries was damaged. Penwick recovered 0 entries. It found 40 "
                   "unreadable bytes. The unreadable bytes could not be kept: No space left on device\n"
                   "A backup can restore the rest."},
        NoticeCase{"TwoStoresAndOrphans",
                   {withGone(damaged("journals", 2, {"j"}, 60), 1), cutAtTheEnd("settings"), damaged("search_index", 10, {}, 8)},
                   3,
                   "Part of the file that holds your journals was damaged. Penwick recovered 2 journals; 1 journal "
                   "lost its last change and is gone. 60 unreadable bytes were kept in "
                   "/docs/penwick/journals.store.damaged-20240501-090000.\n"
                   "Part of the file that holds the search index was damaged. Penwick recovered 10 search index "
                   "records. 8 unreadable bytes were kept in /docs/penwick/search_index.store.damaged-20240501-090000.\n"
                   "3 entries whose journal was lost are now in the journal \"Recovered entries\".\n"
                   "A backup can restore the rest."},
        NoticeCase{"OrphansAfterACutWrite",
                   {cutAtTheEnd("entries")},
                   1,
                   "1 entry whose journal was lost is now in the journal \"Recovered entries\"."},
        NoticeCase{"StoreOfUnknownKind",
                   {damaged("drafts", 1, {}, 2)},
                   0,
                   "Part of the store \"drafts\" was damaged. Penwick recovered 1 record. 2 unreadable bytes were kept "
                   "in /docs/penwick/drafts.store.damaged-20240501-090000.\nA backup can restore the rest."}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace penwick
