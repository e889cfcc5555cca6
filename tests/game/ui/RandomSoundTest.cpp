/*
 * Checks the order in which a RandomSound list hands out its clips: as authored on the first pass,
 * shuffled on each later one, and null where there is nothing to play. Clips are told apart by
 * name alone, so a run of picks becomes a string that can be compared. Tests that look at shuffled
 * picks seed the engine's shared generator first, which makes their runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/ui/RandomSound.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using gumbrawl::RandomSound;

AudioClipPtr Clip(const char* name) { return std::make_shared<AudioClip>(name, 44100, std::vector<float>(10, 0.1f)); }

std::string Name(const AudioClipPtr& c) { return c ? c->name() : "-"; }

TEST(RandomSound, FirstPassIsAuthoredThenEachPassIsAShuffleOfAll) {
    engine::Random::InitState(11);
    RandomSound list({Clip("a"), Clip("b"), Clip("c")});
    std::string first;
    for (int i = 0; i < 3; ++i) first += Name(list.GetSound());
    EXPECT_EQ(first, "abc");
    std::set<std::string> orders;
    // Three clips have 3! = 6 orders, and 200 passes give each of them ample chance to turn up.
    // Sorting a pass back to "abc" proves that no clip was repeated or left out within it.
    for (int pass = 0; pass < 200; ++pass) {
        std::string order;
        for (int i = 0; i < 3; ++i) order += Name(list.GetSound());
        std::string sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, "abc") << "pass " << pass << " played " << order;
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6u);  // every order turns up
}

TEST(RandomSound, SingleSoundAlwaysAndEmptyListsGiveNone) {
    RandomSound one({Clip("x")});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Name(one.GetSound()), "x");
    RandomSound empty;
    EXPECT_EQ(empty.GetSound(), nullptr);
    RandomSound missing({nullptr, nullptr});
    EXPECT_EQ(missing.GetSound(), nullptr);
}

TEST(RandomSound, MissingAndReleasedEntriesNeverBreakThePlayOrder) {
    engine::Random::InitState(3);
    RandomSound gappy({Clip("a"), nullptr, Clip("c")});
    for (int i = 0; i < 30; ++i) {
        const std::string n = Name(gappy.GetSound());
        ASSERT_TRUE(n == "a" || n == "c") << n;
    }
    RandomSound list({Clip("a"), Clip("b"), Clip("c")});
    EXPECT_EQ(Name(list.GetSound()), "a");
    list.sounds[1] = Clip("d");  // "b" is released while it waits in the play order
    // The pick that was due to be "b" gives null once; the next twelve all give a clip, so a
    // released entry costs a single pick.
    EXPECT_EQ(list.GetSound(), nullptr);
    for (int i = 0; i < 12; ++i) ASSERT_NE(list.GetSound(), nullptr);
}

TEST(RandomSound, APreparedListPlaysWhatAFreshOneWould) {
    const auto playOrder = [](bool prepared) {
        // Seeding inside the lambda gives both runs the same random numbers. If Prepare changed
        // what the shuffles draw, the strings would part after the first pass.
        engine::Random::InitState(5);
        RandomSound list({Clip("a"), Clip("b"), nullptr, Clip("c")});
        if (prepared) {
            list.Prepare();
            list.Prepare();  // twice changes nothing
        }
        std::string order;
        for (int i = 0; i < 30; ++i) order += Name(list.GetSound());
        return order;
    };
    const std::string fresh = playOrder(false);
    EXPECT_EQ(fresh.substr(0, 3), "abc") << "the missing entry is skipped";
    EXPECT_EQ(playOrder(true), fresh);
}

}  // namespace
