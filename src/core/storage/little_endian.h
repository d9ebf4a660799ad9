#pragma once
// The store's fixed-size numbers as bytes: least significant byte first, whatever the CPU's own
// order. Every writer and reader of the file format goes through these.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace penwick::littleendian {

inline constexpr std::size_t kUint32Size = 4;
inline constexpr std::size_t kFloat64Size = 8;

inline void writeUint32(char* to, std::uint32_t v)
{
    for (std::size_t i = 0; i < kUint32Size; ++i)
        to[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint32_t readUint32(const char* from)
{
    const auto* b = reinterpret_cast<const unsigned char*>(from);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// An IEEE 754 double, as its 64 bits.
inline void writeFloat64(char* to, double d)
{
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (std::size_t i = 0; i < kFloat64Size; ++i)
        to[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

inline double readFloat64(const char* from)
{
    const auto* b = reinterpret_cast<const unsigned char*>(from);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kFloat64Size; ++i)
        bits |= std::uint64_t(b[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

} // namespace penwick::littleendian
