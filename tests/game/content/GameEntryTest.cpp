// The shared command line: the showcase flag next to the other options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "game/GameEntry.h"
#include "libs/ramp_shading/RampRenderSettings.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using gumbrawl::GameOptions;

// Runs the parser on a command line built from args, with the program's name put in front as a
// real argv has it. An empty result means a refusal, with the reason left in error.
std::optional<GameOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "gumbrawl");
    // The pointers are taken after the insert, because inserting may move the strings and leave
    // earlier pointers dangling.
    std::vector<char*> argv;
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

    // The flag takes no value: with one attached, the whole argument is refused as unknown and
    // quoted in full.
    EXPECT_FALSE(Parse({"--showcase=yes"}, error));
    EXPECT_EQ(error, "unknown option --showcase=yes");
    EXPECT_NE(std::string(gumbrawl::GameOptionsUsage()).find("--showcase"), std::string::npos);
}

// The boot pushes the studio's ramp lighting into the shader globals that
// every toon material reads: the values the toon shader was tuned with.
TEST(GameBoot, PushesTheRampLightingTheToonShaderWasTunedWith) {
    using engine::Shader;
    // Globals and the settings instance outlive a single test, so both are dropped first. Values
    // left by an earlier boot could otherwise pass for this one's.
    Shader::ClearGlobals();
    Tovik::RampShading::RampRenderSettings::instance.reset();
    testing_support::TempFolder dir;
    testing_support::TestWorld tw;
    GameOptions options;
    options.dataDir = dir.path();
    options.seed = 1;
    gumbrawl::BootGame(tw.world(), options);

    // The expected numbers are read from the shader's own defaults, not repeated here, so changing
    // either side alone makes the test fail.
    const auto& tuned = Shader::Find("Toon/Ramp")->defaults;
    for (const char* name :
         {"_RampLightMin", "_RampLightMax", "_RampShadowIntencity", "_RampShadowMapClip", "_RampRealtimeShadowClip"}) {
        // Asserted before the dereference below, since the lookup can come back empty.
        ASSERT_TRUE(Shader::globals().FindFloat(name)) << name << " is pushed";
        EXPECT_FLOAT_EQ(*Shader::globals().FindFloat(name), tuned.FindFloat(name).value()) << name;
    }
    ASSERT_TRUE(Shader::globals().FindInt("_RampAttenPow"));
    EXPECT_EQ(*Shader::globals().FindInt("_RampAttenPow"), tuned.FindInt("_RampAttenPow").value());
    ASSERT_TRUE(Shader::globals().FindColor("_RampSelfShadowColor"));
    EXPECT_EQ(*Shader::globals().FindColor("_RampSelfShadowColor"), tuned.FindColor("_RampSelfShadowColor").value());
}

}  // namespace
