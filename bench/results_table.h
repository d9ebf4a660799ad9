#pragma once
// Timing of repeated runs and the closing table: one row per comparison, with our figure, the
// peer's figure from the same run, their ratio, the goal and whether it was met.

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace penwick::bench {

// Runs of one side of a comparison, in milliseconds.
class Samples {
public:
    template <typename F>
    void time(F&& run)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        ms_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    void add(double ms) { ms_.push_back(ms); }
    double median() const;
    double percentile(double p) const;  // nearest rank, p in (0, 100]
    double max() const;
    std::size_t size() const { return ms_.size(); }
    QString list() const;  // every run, in order, for the log above the table

private:
    std::vector<double> ms_;
};

// One repetition of a comparison: our side first on even runs and the peer first on odd ones,
// so that neither side always finds the caches warmed by the other.
template <class Ours, class Peer>
void runBothAlternating(int run, Ours&& ours, Peer&& peer)
{
    if (run % 2) {
        peer();
        ours();
    } else {
        ours();
        peer();
    }
}

// What a row must show: a ratio to its peer at most or at least a bound, our own figure (in
// ResultRow::oursValue, milliseconds unless the row says otherwise) at most a bound, or nothing.
struct Goal {
    enum class Kind { AtMost, AtLeast, OursAtMost, None } kind = Kind::None;
    double bound = 0;
    QString unit;  // for OursAtMost: how the bound reads in the table
    static Goal atMost(double r) { return {Kind::AtMost, r, {}}; }
    static Goal atLeast(double r) { return {Kind::AtLeast, r, {}}; }
    static Goal oursAtMost(double value, const QString& unit) { return {Kind::OursAtMost, value, unit}; }
    static Goal informational() { return {}; }
};

struct ResultRow {
    QString benchmark;
    QString ours;
    QString peer;  // "-" when the row has no peer
    double ratio = 0;  // ours / peer; ignored when the row has no peer
    Goal goal;
    double oursValue = 0;  // the figure an OursAtMost goal is held against
};

QString formatMs(double ms);
QString formatRate(double perSecond);
QString formatMiB(double bytes);

// Prints the rows as a table; returns the number of rows that missed their goal.
int printTable(const std::vector<ResultRow>& rows);

} // namespace penwick::bench
