#pragma once
// The three filter pickers of the search view: the journal list, the date range (one calendar
// on which the first and last day are clicked, since Qt has no range dialog) and the tags with
// their working selection. Each hands the filters it makes to its onApply and changes nothing
// when dismissed.

#include "core/time/local_date_time.h"
#include "models/journal.h"
#include "models/tag.h"
#include "services/search_filters.h"
#include "ui/kit/themed_dialog.h"

#include <QDate>

#include <functional>
#include <optional>

class QCalendarWidget;
class QPushButton;

namespace penwick {

class SearchFilterChip;
class ThemedLabel;

using ApplyFilters = std::function<void(const SearchFilters&)>;

// "Filter by Journal": "All Journals" (bold while no journal filter is set), then one row per
// journal in the given order (bold for the filtered one). A row closes the dialog and applies
// the filters with the journal cleared or set. Rows are named "allJournals" and "journalRow".
class JournalPickerDialog final : public ThemedDialog {
public:
    JournalPickerDialog(const SearchFilters& filters, const QList<Journal>& journals, ApplyFilters onApply,
                        QWidget* parent);
};

// A range of days between firstDay() and today: the first click on the calendar starts a range,
// the second ends it (or starts it again when earlier than the start), a third starts anew.
// It opens on dateFrom to dateTo (to today when dateTo is not set) when dateFrom is set. "Save"
// applies the first and last day, each at the start of the day (a range of one click is that
// one day); "Cancel" changes nothing.
class DateRangePickerDialog final : public ThemedDialog {
public:
    // The earliest day that can be picked: 1 January 2020.
    static QDate firstDay() { return QDate(2020, 1, 1); }

    DateRangePickerDialog(const SearchFilters& filters, QDate today, ApplyFilters onApply, QWidget* parent);

    QCalendarWidget* calendar() const { return calendar_; }
    std::optional<QDate> first() const { return first_; }
    std::optional<QDate> last() const { return last_; }
    // What a click on day does.
    void pick(QDate day);

private:
    void showRange();

    QCalendarWidget* calendar_;
    ThemedLabel* rangeLabel_;
    QPushButton* save_ = nullptr;
    std::optional<QDate> first_;
    std::optional<QDate> last_;
};

// "Filter by Tags": one selectable chip per tag ("tagChip"), or "No tags available."; the
// working selection starts as the tag filter and a chip adds its name at the end or removes it.
// "Clear" applies no tag filter, "Apply" the working selection in its order.
class TagPickerDialog final : public ThemedDialog {
public:
    TagPickerDialog(const SearchFilters& filters, const QList<Tag>& tags, ApplyFilters onApply, QWidget* parent);

    const QStringList& selection() const { return selection_; }

private:
    QStringList selection_;
};

} // namespace penwick
