// The main menu's buttons in the real boot scene: the ones with nothing behind
// them yet (shop, gems, the gold "+") say so with a short toast that goes away
// by itself, instead of doing nothing.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/content/MenuUi.h"
#include "game/meta/MainMenuScreen.h"
#include "game/ui/Toast.h"
#include "tests/game/support/HudTestWorld.h"

using namespace gumbrawl;

namespace {

struct MenuButtons : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(w.ready); }
    engine::GameObject* Menu() const { return MainMenuCanvas(*hud_test::HudWorld::ui())->gameObject(); }
    hud_test::HudWorld w;
};

TEST_F(MenuButtons, ButtonsWithNothingBehindThemShowAComingSoonToast) {
    struct Case {
        const char* button;
        const char* says;
    };
    for (const Case& c : {Case{"Shop", "SHOP"}, Case{"Gems", "GEMS"}, Case{"GoldPlate/Gold", "GOLD"}}) {
        SCOPED_TRACE(c.button);
        Toast* toast = MainMenuScreen::Instance()->comingSoon.Get();
        ASSERT_NE(toast, nullptr);
        ASSERT_FALSE(toast->IsShowing());
        w.Click(hud_test::HudWorld::Child(Menu(), c.button));
        w.tw.StepSeconds(0.3f);
        ASSERT_TRUE(toast->IsShowing());
        EXPECT_GT(toast->Opacity(), 0.99f);
        const std::string text = toast->_text->text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("COMING SOON"), std::string::npos) << text;
        w.tw.StepSeconds(2.0f);
        EXPECT_FALSE(toast->IsShowing()) << "the toast goes away by itself";
    }
}

}  // namespace
