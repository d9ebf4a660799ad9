#pragma once
// StreakWidget: the writing streak at the foot of the journal list: the current streak, and on
// demand the last seven days, the best streak, the number of writing days and whether the
// user wrote today; it celebrates a milestone when one is reached. Private to the panel.

#include "services/streak_data.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace penwick {

class Clock;
class GlyphIcon;
class ThemedLabel;
class ThemedDialog;

// Contract: shows the last data given to setData. The header (fire, current streak in bold,
// "day streak", a snowflake while the freeze is used, an expand arrow) toggles the details
// when clicked: seven day cells, oldest first, each filled with border when empty and else
// with accent at count / 5 opacity clamped to 0.2..1.0 and showing its count, over the
// initial of its weekday (from clock's today); then "<best>d" over "Best", "<total>d" over
// "Total", and "Wrote today" with a check in success or "Write today!" in warning. The
// expanded flag lives as long as the widget.
//
// Whenever new data carries a milestone that differs from the milestone of the data shown
// before, a celebration dialog opens just after the current event: "🔥 <label>", "You have
// written for <days> consecutive days! Keep it up!", and "Awesome!" to close it. The first
// data the widget shows never celebrates.
class StreakWidget final : public QWidget {
    Q_OBJECT
public:
    // The opacity of a day cell with count entries (0 for an empty cell, which is not tinted).
    static qreal cellOpacity(int count);

    explicit StreakWidget(const Clock& clock, QWidget* parent = nullptr);

    void setData(const StreakData& data);
    const StreakData& data() const { return data_; }

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

    // The header that toggles the details; the details; the last celebration opened (null
    // when none is open or it has been closed).
    QWidget* header() const { return header_; }
    QWidget* details() const { return details_; }
    ThemedDialog* celebration() const { return celebration_; }

private:
    class DayCell;
    class FireMark;
    class Header;

    void render();
    void showMilestoneCelebration(StreakMilestone milestone);

    const Clock& clock_;
    StreakData data_;
    bool hasData_ = false;
    bool expanded_ = false;

    QWidget* header_ = nullptr;
    FireMark* fire_ = nullptr;
    ThemedLabel* count_ = nullptr;
    GlyphIcon* freeze_ = nullptr;
    GlyphIcon* arrow_ = nullptr;
    QWidget* details_ = nullptr;
    QList<DayCell*> cells_;
    QList<QLabel*> weekdays_;
    QLabel* best_ = nullptr;
    QLabel* total_ = nullptr;
    GlyphIcon* wroteCheck_ = nullptr;
    ThemedLabel* today_ = nullptr;
    QPointer<ThemedDialog> celebration_;
};

} // namespace penwick
