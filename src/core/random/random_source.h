#pragma once
// RandomSource: where logic draws its chance numbers, so tests can fix them; the program uses
// a seedable pseudo-random generator.

#include <QRandomGenerator64>

#include <QtGlobal>

namespace penwick {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly drawn number in [0, 1).
    virtual double nextDouble() = 0;
    // A uniformly drawn index in 0 .. count - 1; count must be at least 1.
    virtual qsizetype nextIndex(qsizetype count) = 0;
};

// A pseudo-random generator: the same seed gives the same draws.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(quint32 seed) : generator_(seed) {}
    // Seeded from the system's entropy source.
    SeededRandomSource() : generator_(QRandomGenerator::system()->generate()) {}

    double nextDouble() override { return generator_.generateDouble(); }
    qsizetype nextIndex(qsizetype count) override { return qsizetype(generator_.bounded(quint64(count))); }

private:
    QRandomGenerator64 generator_;
};

} // namespace penwick
