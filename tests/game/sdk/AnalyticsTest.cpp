/*
 * Checks the analytics log by reading back what it writes: one JSON object per line, a size cap
 * with one older file, and a logged message when writing fails. The fixture points the log at a
 * temporary folder and freezes the clock, both of which are static settings that outlast a test
 * unless TearDown resets them. The last test starts the SDK components in a world and reads the
 * captured engine log as well.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileTime.h"
#include "game/core/AnalyticsEventSender.h"
#include "game/flow/AdMediationInit.h"
#include "game/flow/AnalyticsInit.h"
#include "game/flow/AttributionInit.h"
#include "game/flow/OrvaneInitializer.h"
#include "game/flow/SocialSdkInit.h"
#include "game/sdk/AnalyticsLog.h"
#include "game/sdk/LocalSdks.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;
using nlohmann::json;

class AnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        sdk::AnalyticsLog::SetPath(dir / "analytics.jsonl");
        // A fixed time lets a test compare a whole event, timestamp included.
        engine::Clock::SetSource([] { return engine::SystemTimePoint(std::chrono::milliseconds(1766440000123)); });
    }
    void TearDown() override {
        sdk::AnalyticsLog::SetPath(std::nullopt);
        // The rotation test lowers this static cap to 300; left that way, later tests would rotate
        // after a few events.
        sdk::AnalyticsLog::maxBytes = 256 * 1024;
        engine::Clock::SetSource({});
    }
    std::vector<json> Lines(const std::string& name = "analytics.jsonl") {
        std::vector<json> out;
        // A missing file reads as no lines, while a torn or malformed line makes json::parse throw
        // and fails the test.
        std::istringstream in(engine::ReadWholeFile(dir / name).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    flow_test::TempFolder dir;
};

TEST_F(AnalyticsTest, LevelEventsAreAppendedOnePerLine) {
    AnalyticsEventSender::LevelStarted(3, 3);
    AnalyticsEventSender::LevelCompleted(3, 3);
    AnalyticsEventSender::LevelFailed(4, 1);
    AnalyticsEventSender::LevelQuit(5, 9);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Comparing the whole object also catches an extra or missing field, which the single-key
    // checks below would not.
    EXPECT_EQ(lines[0], json::parse(R"({"event":"level_start","level":3,"attempts":3,"time":1766440000123})"));
    EXPECT_EQ(lines[1]["event"], "level_won");
    EXPECT_EQ(lines[1]["attempts"], 3);
    EXPECT_EQ(lines[2]["event"], "level_losed");
    EXPECT_EQ(lines[3]["event"], "level_quit");
    EXPECT_EQ(lines[3]["level"], 5);
    EXPECT_FALSE(lines[3].contains("attempts")) << "the quit design event carries no attempt count";
}

TEST_F(AnalyticsTest, FileIsCappedWithOneRotation) {
    // An event takes roughly 70 bytes, so about four fit and forty events force several rotations.
    sdk::AnalyticsLog::maxBytes = 300;
    for (int i = 0; i < 40; ++i) AnalyticsEventSender::LevelStarted(i, 1);
    const auto current = Lines(), rotated = Lines("analytics.jsonl.1");
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), 300u);
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), 300u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_EQ(current.back()["level"], 39);
    // The two files must join without a gap: if the current one starts at level 36, the older one
    // has to end at 35.
    EXPECT_EQ(rotated.back()["level"].get<int>() + 1, current.front()["level"].get<int>())
        << "nothing lost at the seam";
    EXPECT_FALSE(engine::FileExists(dir / "analytics.jsonl.2"));
}

TEST_F(AnalyticsTest, UnwritableFileIsLoggedAndTheGameGoesOn) {
    // A directory under the log's name makes opening it as a file fail.
    std::filesystem::create_directory(dir / "analytics.jsonl");
    engine::LogCapture log;
    EXPECT_NO_THROW(AnalyticsEventSender::LevelStarted(1, 1));
    EXPECT_TRUE(log.Contains("analytics"));
}

TEST_F(AnalyticsTest, StartUpIsLoggedWithoutSecrets) {
    // Capturing begins before the world is built so that messages from start-up are included.
    engine::LogCapture log;
    testing_support::TestWorld w;
    w.world().BeginBuild();
    auto* boot = engine::GameObject::Create("Boot");
    // Both made-up credentials contain the same word, so one search of the log covers the two of
    // them.
    boot->AddComponent<AdMediationInit>()->_sdkKey = "SECRET-AD-KEY";
    boot->AddComponent<AttributionInit>()->_androidToken = "SECRET-TOKEN";
    boot->AddComponent<SocialSdkInit>();
    boot->AddComponent<AnalyticsInit>();
    boot->AddComponent<OrvaneInitializer>();
    w.world().EndBuild();
    w.Step();
    EXPECT_TRUE(log.Contains("ad mediation started (sdk key configured)"));
    EXPECT_TRUE(log.Contains("attribution started (app token configured, environment production, log level info"));
    EXPECT_TRUE(log.Contains("social network started"));
    EXPECT_TRUE(log.Contains("design events started"));
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_EQ(sdk::AttributionSdk::SessionParameters().at("foo"), "bar");
    EXPECT_TRUE(sdk::AdMediationSdk::Initialized());
    // Starting up also writes to the analytics file, and its last line must be the game start.
    EXPECT_EQ(Lines().back()["event"], "game_start");
}

}  // namespace
