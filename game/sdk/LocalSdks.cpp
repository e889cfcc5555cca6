/*
 * Answers SDK calls with log lines and analytics records. The ad key, the started flag and the
 * session parameters live in function-local statics shared by the whole process, and keys and
 * tokens reach the log only as "configured" or "not configured".
 */
#include "game/sdk/LocalSdks.h"

#include "engine/core/Log.h"
#include "game/sdk/AnalyticsLog.h"

namespace gumbrawl::sdk {
namespace {
// Returns a reference, so setters write through it; the static is built on first use, whatever the
// start-up order of other globals.
std::string& AdKey() {
    static std::string key;
    return key;
}
bool& AdInitialized() {
    static bool v = false;
    return v;
}
std::map<std::string, std::string>& Params() {
    static std::map<std::string, std::string> p;
    return p;
}
const char* SetOrNot(const std::string& s) { return s.empty() ? "not configured" : "configured"; }
}  // namespace

// Call this before Initialize, which reports whether a key is present at that moment.
void AdMediationSdk::SetSdkKey(const std::string& key) { AdKey() = key; }
void AdMediationSdk::Initialize(std::function<void()> onInitializationFinished) {
    // Set before the callback, which runs before Initialize returns and may already ask
    // Initialized().
    AdInitialized() = true;
    engine::LogInfo("sdk: ad mediation started (sdk key {})", SetOrNot(AdKey()));
    if (onInitializationFinished) onInitializationFinished();
}
bool AdMediationSdk::Initialized() { return AdInitialized(); }

// Adding a key again replaces its earlier value.
void AttributionSdk::AddSessionParameter(const std::string& key, const std::string& value) { Params()[key] = value; }
void AttributionSdk::Start(const AttributionConfig& config) {
    engine::LogInfo("sdk: attribution started (app token {}, environment {}, log level {}, background sending {})",
                    SetOrNot(config.appToken), config.environment, config.logLevel,
                    config.sendInBackground ? "on" : "off");
}
const std::map<std::string, std::string>& AttributionSdk::SessionParameters() { return Params(); }

void SocialSdk::Init() { engine::LogInfo("sdk: social network started"); }

void DesignEventSdk::Initialize() { engine::LogInfo("sdk: design events started"); }
void DesignEventSdk::NewDesignEvent(const std::string& eventName, double value) {
    // The value is recorded twice: 2.75 gives level 2, cut toward zero, and value 2.75. Its whole
    // part must fit an int.
    AnalyticsLog::Append(eventName, static_cast<int>(value), std::nullopt, value);
}

void OrvaneSdk::GameStarted() { AnalyticsLog::Append("game_start", std::nullopt, std::nullopt); }
void OrvaneSdk::LevelStart(int levelNumber, int attempts) {
    AnalyticsLog::Append("level_start", levelNumber, attempts);
}
void OrvaneSdk::LevelComplete(int levelNumber, int attempts) {
    AnalyticsLog::Append("level_won", levelNumber, attempts);
}
void OrvaneSdk::LevelFail(int levelNumber, int attempts) { AnalyticsLog::Append("level_losed", levelNumber, attempts); }

}  // namespace gumbrawl::sdk
