#pragma once
// Local stand-ins for the five outside SDKs. Start-ups are recorded in the
// engine log (never with a key or token); level and design events go to the
// analytics file. Nothing here can fail the game.
#include <functional>
#include <map>
#include <string>

namespace gumbrawl::sdk {

struct AdMediationSdk {
    static void SetSdkKey(const std::string& key);
    static void Initialize(std::function<void()> onInitializationFinished);
    static bool Initialized();
};

struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
    std::string logLevel = "info";
    bool sendInBackground = true;
};
struct AttributionSdk {
    static void AddSessionParameter(const std::string& key, const std::string& value);
    static void Start(const AttributionConfig& config);
    static const std::map<std::string, std::string>& SessionParameters();
};

struct SocialSdk {
    static void Init();
};

// The game-analytics stand-in: design events (a name and a value) go to the analytics file.
struct DesignEventSdk {
    static void Initialize();
    static void NewDesignEvent(const std::string& eventName, double value);
};

// The publisher's analytics: game start and the three level events.
struct OrvaneSdk {
    static void GameStarted();
    static void LevelStart(int levelNumber, int attempts);
    static void LevelComplete(int levelNumber, int attempts);
    static void LevelFail(int levelNumber, int attempts);
};

}  // namespace gumbrawl::sdk
