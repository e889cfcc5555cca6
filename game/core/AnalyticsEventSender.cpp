/*
 * Forwards level events to SDK calls and keeps no state of its own: start, completion and failure
 * go to one SDK, quitting to another as a named event.
 */
#include "game/core/AnalyticsEventSender.h"

#include "game/sdk/LocalSdks.h"

namespace gumbrawl {

void AnalyticsEventSender::LevelStarted(int levelNumber, int attemptsCount) {
    sdk::OrvaneSdk::LevelStart(levelNumber, attemptsCount);
}
void AnalyticsEventSender::LevelCompleted(int levelNumber, int attemptsCount) {
    sdk::OrvaneSdk::LevelComplete(levelNumber, attemptsCount);
}
void AnalyticsEventSender::LevelFailed(int levelNumber, int attemptsCount) {
    sdk::OrvaneSdk::LevelFail(levelNumber, attemptsCount);
}
void AnalyticsEventSender::LevelQuit(int levelNumber, int) {
    // An int fits a double exactly.
    sdk::DesignEventSdk::NewDesignEvent(std::string(keyQuit), static_cast<double>(levelNumber));
}

}  // namespace gumbrawl
