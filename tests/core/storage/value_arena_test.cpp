// The arena's compaction: live values slide together in the memory the arena has, wherever they
// were (the block read at open, copies, adopted write buffers), and what is left over goes back.

#include "core/storage/value_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace penwick {
namespace {

struct Held {
    const char* at;
    std::string bytes;
};

TEST(ValueArenaTest, LiveValuesSlideTogetherAndKeepTheirBytes)
{
    ValueArena arena;
    std::vector<Held> held;
    const auto copy = [&](std::size_t size, char fill) {
        const std::string bytes(size, fill);
        held.push_back({arena.copy(bytes.data(), size), bytes});
    };

    // A large block as opening a store makes, values lying back to back in it.
    char* image = arena.allocateBlock(3 * 1024 * 1024);
    for (int i = 0; i < 30; ++i) {
        const std::string bytes(100000, char('A' + i % 26));
        std::memcpy(image + i * 100000, bytes.data(), bytes.size());
        held.push_back({image + i * 100000, bytes});
    }
    // Small copies, a copy too large for the shared block, and an adopted write buffer.
    for (int i = 0; i < 200; ++i)
        copy(std::size_t(1 + i * 7 % 300), char('a' + i % 26));
    copy(200000, 'z');
    ByteBuffer buffer;
    const std::string written(3 << 20, 'w');
    buffer.append(written.data(), written.size());
    const char* adopted = buffer.data();
    arena.adopt(buffer);
    held.push_back({adopted + 10, written.substr(10, 5000)});
    held.push_back({adopted + (2 << 20), written.substr(0, 70000)});

    const std::size_t before = arena.bytesReserved();
    for (const bool keepEvery : {false, true}) {
        // Every other value dies, then (second round) all the rest stay put.
        std::vector<Held> survivors;
        std::vector<ValueArena::LiveValue> live;
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (keepEvery || i % 2 == 1)
                survivors.push_back(held[i]);
        }
        for (Held& h : survivors)
            live.push_back({&h.at, h.bytes.size()});
        const auto plan = arena.planSlide(live);
        ASSERT_TRUE(plan.has_value());
        arena.slide(*plan);
        for (const Held& h : survivors)
            ASSERT_EQ(std::string(h.at, h.bytes.size()), h.bytes);
        held = survivors;
    }
    EXPECT_LT(arena.bytesReserved(), before / 2);

    // New copies land in what is left and leave the moved values alone.
    copy(123, 'q');
    for (const Held& h : held)
        EXPECT_EQ(std::string(h.at, h.bytes.size()), h.bytes);

    // Nothing live: everything goes back.
    arena.slide(*arena.planSlide({}));
    EXPECT_EQ(arena.bytesReserved(), 0u);
    copy(10, 'e');
    EXPECT_EQ(std::string(held.back().at, 10), std::string(10, 'e'));
}

TEST(ValueArenaTest, AValueOutsideTheArenaIsRefused)
{
    ValueArena arena;
    const char* inside = arena.copy("abc", 3);
    const char outside[4] = "xyz";
    const char* stray = outside;
    EXPECT_FALSE(arena.planSlide({{&inside, 3}, {&stray, 3}}).has_value());
    EXPECT_FALSE(arena.planSlide({{&inside, 300000}}).has_value());  // runs past its block
    EXPECT_EQ(std::string(inside, 3), "abc");
}

} // namespace
} // namespace penwick
