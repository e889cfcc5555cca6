// Start-up of the outside SDKs; one small component each (see their headers).
#include "engine/core/GameObject.h"
#include "game/flow/AdMediationInit.h"
#include "game/flow/AnalyticsInit.h"
#include "game/flow/AttributionInit.h"
#include "game/flow/OrvaneInitializer.h"
#include "game/flow/SocialSdkInit.h"
#include "game/sdk/LocalSdks.h"
#include "game/sdk/SdkConfig.h"

namespace gumbrawl {

// Brings up the outside SDKs from components that do not call one another. Four make their calls
// in Awake, while OrvaneInitializer waits for Start. An SDK key or tokens left empty on a
// component are filled from SdkConfig before the SDK is started with them.
void AdMediationInit::Awake() {
    if (_sdkKey.empty()) _sdkKey = sdk::SdkConfig::Load().adMediationSdkKey;
    sdk::AdMediationSdk::SetSdkKey(_sdkKey);
    sdk::AdMediationSdk::Initialize([] {});
}

void AttributionInit::Awake() {
    // One filled token is enough to skip the config; when both are empty, both are taken from it.
    if (_androidToken.empty() && _iosToken.empty()) {
        const auto config = sdk::SdkConfig::Load();
        _androidToken = config.attributionAndroidToken;
        _iosToken = config.attributionIosToken;
    }
    sdk::AttributionConfig config;
    config.appToken = _androidToken;
    engine::GameObject::Create("AttributionSdk");  // the SDK's own scene object
    sdk::AttributionSdk::AddSessionParameter("foo", "bar");
    sdk::AttributionSdk::Start(config);
}

void SocialSdkInit::Awake() { sdk::SocialSdk::Init(); }

void AnalyticsInit::Awake() {
    sdk::DesignEventSdk::Initialize();
    if (_analyticsObject) engine::Instantiate(_analyticsObject, transform());
}

void OrvaneInitializer::Start() { sdk::OrvaneSdk::GameStarted(); }

}  // namespace gumbrawl
