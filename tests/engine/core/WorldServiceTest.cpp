// World services: one per type and world, made on first use, found again
// through a remembered slot, and never carried over to another world.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Counter {
    explicit Counter(World& w) : world(&w) { ++made; }
    ~Counter() { ++gone; }
    World* world;
    int value = 0;
    static inline int made = 0, gone = 0;
};
struct Other {
    explicit Other(World&) {}
    int value = 0;
};

TEST(WorldService, EachWorldHasItsOwnServiceOfEachTypeAndForgetsItWhenItGoes) {
    Counter::made = Counter::gone = 0;
    {
        World first;
        EXPECT_EQ(first.FindService<Counter>(), nullptr) << "none before first use";
        Counter& a = first.Service<Counter>();
        a.value = 7;
        EXPECT_EQ(&first.Service<Counter>(), &a);
        EXPECT_EQ(first.FindService<Counter>(), &a);
        EXPECT_EQ(first.FindService<Other>(), nullptr) << "another type has a slot of its own";
        first.Service<Other>().value = 3;
        EXPECT_EQ(first.Service<Counter>().value, 7);
        {
            World second;
            EXPECT_EQ(second.FindService<Counter>(), nullptr) << "a second world does not see the first's";
            Counter& b = second.Service<Counter>();
            EXPECT_NE(&b, &a);
            EXPECT_EQ(b.world, &second);
            EXPECT_EQ(b.value, 0);
        }
        EXPECT_EQ(Counter::gone, 1) << "the second world's service went with it";
        EXPECT_EQ(first.FindService<Counter>(), &a);
        EXPECT_EQ(first.Service<Other>().value, 3);
    }
    EXPECT_EQ(Counter::made, 2);
    EXPECT_EQ(Counter::gone, 2);
    // A world made where an old one stood starts without services.
    World again;
    EXPECT_EQ(again.FindService<Counter>(), nullptr);
    EXPECT_EQ(again.Service<Counter>().value, 0);
}

}  // namespace
