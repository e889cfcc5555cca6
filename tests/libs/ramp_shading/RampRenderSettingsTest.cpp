/*
 * Exercises the route from ramp settings to the global shader values. Settings are passed as plain
 * arguments, held in a RampSettings object or loaded as an asset through RampRenderSettings, and
 * each test reads the outcome back by global name. The globals, the cached instance and the asset
 * database outlive a single test, so the fixture resets them to keep one test's values out of the
 * next.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "libs/ramp_shading/RampRenderSettings.h"

namespace {

using namespace Tovik::RampShading;
using engine::Shader;

struct Ramp : ::testing::Test {
    void SetUp() override {
        Shader::ClearGlobals();
        // The missing-asset test expects GetInstance to yield null, which an instance kept from an
        // earlier test would spoil.
        RampRenderSettings::instance.reset();
        engine::AssetDatabase::Get().Clear();
    }
    void TearDown() override {
        RampRenderSettings::instance.reset();
        engine::AssetDatabase::Get().Clear();
    }
};

TEST_F(Ramp, DefaultsReachTheGlobalsWithHalvedClips) {
    RampSettings s;
    s.UpdateShaderSettings();
    EXPECT_EQ(Shader::GetGlobalInt("_RampAttenPow"), 2);
    EXPECT_EQ(Shader::GetGlobalColor("_RampSelfShadowColor"), glm::vec4(0, 0, 0.05660379f, 1));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampLightMin"), 0.1f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampLightMax"), 1.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampShadowIntencity"), 0.75f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampShadowMapClip"), 0.25f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampRealtimeShadowClip"), 0.0f);
}

TEST_F(Ramp, ExplicitValuesInArgumentOrder) {
    // Both clips are halved on the way: 0.8 arrives as 0.4 and 0.6 as 0.3, while the other five
    // values arrive unchanged.
    RampSettings::UpdateShaderSettings(3, {1, 0.5f, 0.25f, 1}, 0.2f, 0.9f, 0.4f, 0.8f, 0.6f);
    EXPECT_EQ(Shader::GetGlobalInt("_RampAttenPow"), 3);
    EXPECT_EQ(Shader::GetGlobalColor("_RampSelfShadowColor"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampLightMin"), 0.2f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampLightMax"), 0.9f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampShadowIntencity"), 0.4f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampShadowMapClip"), 0.4f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampRealtimeShadowClip"), 0.3f);
}

TEST_F(Ramp, StartUpLoadsTheAssetByNameOnce) {
    auto asset = std::make_shared<RampRenderSettings>();
    asset->settings.LightMaximum(0.8f);
    asset->settings.RealtimeShadowClip(0.5f);
    // Registration has to come before InitializeOnGameStart, which finds the asset under this
    // name.
    engine::AssetDatabase::Get().Register<RampRenderSettings>("RampRenderSettings", asset);
    engine::LogCapture log;
    RampRenderSettings::InitializeOnGameStart();
    EXPECT_EQ(RampRenderSettings::instance, asset);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampLightMax"), 0.8f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampRealtimeShadowClip"), 0.25f);
    EXPECT_FALSE(log.Contains("Can't find ramp settings in resources"));
    EXPECT_EQ(RampRenderSettings::GetInstance(), asset);
}

TEST_F(Ramp, MissingAssetLogsInformationAndLeavesGlobals) {
    // 0.33 differs from the default maximum of 1.0, so even a fallback that wrote default settings
    // would show up at the end.
    Shader::SetGlobalFloat("_RampLightMax", 0.33f);
    engine::LogCapture log;
    RampRenderSettings::InitializeShaders();
    EXPECT_EQ(RampRenderSettings::GetInstance(), nullptr);
    ASSERT_TRUE(log.Contains("Can't find ramp settings in resources"));
    EXPECT_EQ(log.ErrorCount(), 0u);
    for (const auto& line : log.Lines()) {
        if (line.text.find("Can't find ramp") != std::string::npos) {
            EXPECT_EQ(line.level, engine::LogLevel::Info);
        }
    }
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_RampLightMax"), 0.33f);
}

}  // namespace
