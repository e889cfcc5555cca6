// The engine log: level names as the environment spells them, and lines that
// reach a capture even while the console is quiet.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "support/ExpectErrorLog.h"

namespace {

using engine::LogLevel;

// Parses level names and checks what a LogCapture collects. Parsing reports success by its return
// value and writes the level through its second argument, so both are checked. The console level
// is shared by the whole program, so the capture test has to set it back.
TEST(LogTest, LevelNamesParseAndUnknownNamesAreRefused) {
    const std::pair<const char*, LogLevel> known[] = {
        {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug},       {"info", LogLevel::Info},
        {"warning", LogLevel::Warning}, {"warn", LogLevel::Warning},      {"error", LogLevel::Error},
        {"err", LogLevel::Error},       {"critical", LogLevel::Critical}, {"off", LogLevel::Off},
    };
    for (const auto& [name, expected] : known) {
        // Starting from Off exposes a parser that returns true without writing the level, for
        // every name except "off" itself.
        LogLevel level = LogLevel::Off;
        EXPECT_TRUE(engine::ParseLogLevel(name, level)) << name;
        EXPECT_EQ(level, expected) << name;
    }
    // Matching is exact: a capital letter or a trailing space is enough to be refused.
    for (const char* bad : {"", "Info", "verbose", "warning "}) {
        LogLevel level = LogLevel::Debug;
        EXPECT_FALSE(engine::ParseLogLevel(bad, level)) << '"' << bad << '"';
        EXPECT_EQ(level, LogLevel::Debug) << "a refused name leaves the level alone";
    }
}

TEST(LogTest, CaptureReceivesEveryLevelWhileTheConsoleIsOff) {
    testing_support::ExpectErrorLog expectedError("loud two");
    engine::SetConsoleLogLevel(LogLevel::Off);
    engine::LogCapture capture;
    engine::LogDebug("quiet {}", 1);
    engine::LogError("loud {}", "two");
    engine::SetConsoleLogLevel(LogLevel::Warning);

    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[0].text, "quiet 1");
    EXPECT_EQ(lines[1].text, "loud two");
    EXPECT_EQ(capture.ErrorCount(), 1u);
}

// The test programs' guard: an error or critical line fails the test it is
// logged in unless the test declared it. The disabled cases must fail; the
// ctest case error_log_guard_fails_undeclared_errors runs them and checks that
// all three do.
TEST(ErrorLogGuard, ADeclaredErrorIsAllowedAndCounted) {
    testing_support::ExpectErrorLog expectedError("declared failure");
    engine::LogError("a declared failure {}", 1);
    engine::LogAt(LogLevel::Critical, "another declared failure");
    EXPECT_EQ(expectedError.Count(), 2u);
}

TEST(ErrorLogGuard, AnExpectationForAnotherCaseOfATableAllowsNothing) {
    testing_support::ExpectErrorLog notThisCase("not logged here", false);
    engine::LogWarning("warnings are not errors");
    EXPECT_EQ(notThisCase.Count(), 0u);
}

TEST(ErrorLogGuard, DISABLED_AnUndeclaredErrorFailsTheTest) { engine::LogError("an undeclared failure"); }

TEST(ErrorLogGuard, DISABLED_AnUndeclaredCriticalLineFailsBesideADeclaredOne) {
    testing_support::ExpectErrorLog expectedError("the declared line");
    engine::LogError("the declared line");
    engine::LogAt(LogLevel::Critical, "a critical line nobody declared");
}

TEST(ErrorLogGuard, DISABLED_ADeclaredErrorThatNeverComesFailsTheTest) {
    testing_support::ExpectErrorLog expectedError("never logged");
}

}  // namespace
