#pragma once
// UniformRandom: the mindmap's pseudo-random numbers, uniform in [0, 1), the same sequence for
// the same seed on every machine and standard library.

#include <QtGlobal>

#include <random>

namespace penwick {

class UniformRandom {
public:
    explicit UniformRandom(quint64 seed) : engine_(seed) {}

    // A generator seeded from the system's entropy source.
    static UniformRandom unseeded() { return UniformRandom((quint64(std::random_device{}()) << 32) ^ std::random_device{}()); }

    // The next number in [0, 1): the top 53 bits of the next 64-bit draw.
    double next() { return double(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

} // namespace penwick
