// The shared command line: the showcase flag next to the other options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameEntry.h"

namespace {

using gumbrawl::GameOptions;

// Turns lists of words into an argv for the game's option parser and checks the showcase flag when
// absent, combined with other options, and wrongly given a value.
std::optional<GameOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "gumbrawl");
    std::vector<char*> argv;
    // These pointers lead into args, so it must not grow after this loop.
    for (auto& a : args) argv.push_back(a.data());
    return gumbrawl::ParseGameOptions(int(argv.size()), argv.data(), error);
}

TEST(GameOptions, ShowcaseIsAFlagThatCombinesWithScreenshots) {
    std::string error;
    auto plain = Parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->showcase);

    auto shot = Parse({"--showcase", "--screenshot", "look.png", "--size", "540x960"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_TRUE(shot->showcase);
    EXPECT_EQ(shot->screenshot, std::filesystem::path("look.png"));
    EXPECT_EQ(shot->width, 540);

    // The flag takes no value, so the whole word is rejected and repeated in the error.
    EXPECT_FALSE(Parse({"--showcase=yes"}, error));
    EXPECT_EQ(error, "unknown option --showcase=yes");
    EXPECT_NE(std::string(gumbrawl::GameOptionsUsage()).find("--showcase"), std::string::npos);
}

}  // namespace
