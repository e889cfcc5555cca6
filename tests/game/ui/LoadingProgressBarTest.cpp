// The loading screen's bar in the real boot scene: it starts low each time
// the screen shows, only ever grows while it is up, and never claims to be
// done before the screen goes.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/LoadingProgressBar.h"
#include "tests/game/support/HudTestWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

struct LoadingBar : ::testing::Test, hud_test::HudWorld {
    void SetUp() override {
        ASSERT_TRUE(ready);
        bar = ui()->loadingScreen->GetComponentInChildren<LoadingProgressBar>(true);
        ASSERT_NE(bar, nullptr) << "the loading screen has a bar";
        ASSERT_NE(bar->fill.Get(), nullptr);
    }
    LoadingProgressBar* bar = nullptr;
};

TEST_F(LoadingBar, FillsWhileTheScreenIsUpAndStartsOverNextTime) {
    for (int show = 0; show < 2; ++show) {
        ui()->ShowLoadingScreen(true);
        tw.Step();
        ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
        const float first = bar->Progress();
        EXPECT_GT(first, 0.0f) << "something shows at once";
        EXPECT_LT(first, 0.3f);
        float last = first;
        for (int i = 0; i < 300; ++i) {  // three seconds
            tw.Step();
            ASSERT_GE(bar->Progress(), last) << "never goes back";
            last = bar->Progress();
        }
        EXPECT_GT(last, 0.9f) << "a long load looks nearly done";
        EXPECT_LT(last, 1.0f) << "but not done before the screen hides";
        ui()->ShowLoadingScreen(false);
        tw.Step();
    }
}

}  // namespace
