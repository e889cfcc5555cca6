#pragma once
// Reports level progress to the publisher's analytics and the game-analytics
// service. Static; takes the 1-based level number and the attempt count.
#include <string_view>

namespace gumbrawl {

class AnalyticsEventSender {
public:
    static constexpr std::string_view keyStart = "level_start";
    static constexpr std::string_view keyWon = "level_won";
    static constexpr std::string_view keyLost = "level_losed";
    static constexpr std::string_view keyQuit = "level_quit";

    static void LevelStarted(int levelNumber, int attemptsCount);
    static void LevelCompleted(int levelNumber, int attemptsCount);
    static void LevelFailed(int levelNumber, int attemptsCount);
    // A design event "level_quit" valued with the level number (no attempts).
    static void LevelQuit(int levelNumber, int attemptsCount);
};

}  // namespace gumbrawl
