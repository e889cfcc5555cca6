// A fight on the lanes as a player sees it, in a phone-sized off-screen
// window: two fighters closer than their bodies, drawn face to face, their
// star labels apart, their health bars over them in their sides' colours.
// GUMBRAWL_SHOT_DIR keeps the PNG, GUMBRAWL_SHOT_SIZE=WxH sets the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LaneContent.h"
#include "game/content/SettingLayout.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/FirstRoundHint.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/HudEffects.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/AIMelee.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/LaneHealthBars.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "game/round/lanes/UnitBattler.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;

namespace {

using Rgb = testing_support::Rgb;

glm::ivec2 ShotSize() {
    // sscanf writes only the numbers it manages to read, so the size starts out complete. With the
    // variable unset or unreadable the window is 540 by 960; "720x1280" replaces both sides, and
    // "720" alone replaces the width and leaves the height at 960.
    glm::ivec2 size{540, 960};
    if (const char* s = std::getenv("GUMBRAWL_SHOT_SIZE")) std::sscanf(s, "%dx%d", &size.x, &size.y);
    return size;
}

// Both tests start from EnterFirstLevel, which leaves the first level loaded and settled, and then
// put their own subject on the board before taking a shot. The window size is fixed in the
// constructor, so GUMBRAWL_SHOT_SIZE has to be set before the fixture is built.
class BattleLook : public flow_test::MenuWindowSuite {
protected:
    BattleLook() : MenuWindowSuite(ShotSize().x, ShotSize().y) {}
    // Puts one unit straight onto the middle lane, index 1, at depth z, without going through the
    // board. The slot indexes the round's available units and must exist, since at() throws
    // otherwise. The returned pointer is not owned by the caller.
    UnitBattler* Fighter(int slot, AllegianceType side, float z) {
        auto* round = GameWithBoardController::Instance();
        // A copy of the unit's data, so the raised health below stays with this fighter and does
        // not leak into the entry that the round hands out for the same slot.
        auto data = std::make_shared<UnitData>(*round->AvailableUnits().at(size_t(slot)));
        data->unitStats.healthMax = 400;  // hurt, not felled, while the shot is taken
        UnitBattler* unit =
            LaneUnitGenerator::SpawnLaneUnit(*UnitGenerator::Instance(), data, {layout::kLaneX[1], 0.0f, z});
        unit->Init();
        unit->SetLevel(2, true);
        unit->SetAllegiance(side);
        unit->PlaceOnLane(BoardController::Instance()->lanes[1].Get());
        return unit;
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would carry on without a loaded level. The hint
    // setting has to be written before the level loads.
    void EnterFirstLevel() {
        // A profile past its first-round hint: the hint's caption would cover the lanes.
        engine::SettingsStore::Default().SetInt(FirstRoundHint::kDoneKey, 1);
        LevelManager* levels = LevelManager::Instance();
        ASSERT_TRUE(flow_test::LevelLoadsAfter([&] { levels->LoadLevel(levels->Levels().at(0)); }, [&] { Step(); }));
        Step(60);
    }
};

// The margins over the other two channels matter as much as the brightness: (80, 200, 90) passes,
// while white or a pale yellow such as (230, 240, 120) is bright in green but fails.
bool BarGreen(Rgb c) { return c.g > 170 && c.g > c.r + 60 && c.g > c.b + 60; }
bool BarRed(Rgb c) { return c.r > 190 && c.r > c.g + 90 && c.r > c.b + 90; }

TEST_F(BattleLook, TwoFightersReadFaceToFaceWithTheirLabelsApartAndTheirBarsOverThem) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstLevel());
    // The two spawn at the same x, three units apart in depth, and have to close the gap
    // themselves.
    UnitBattler* player = Fighter(0, AllegianceType::PLAYER, 9.0f);
    UnitBattler* enemy = Fighter(1, AllegianceType::ENEMY, 12.0f);
    auto* ai = dynamic_cast<AIMelee*>(player->AI());
    // True once the player's unit has picked this very enemy and stands within reach. The reach is
    // stored squared, so the distance is compared squared too, without a root.
    auto fighting = [&] {
        const glm::vec3 d = enemy->transform()->position() - player->transform()->position();
        return ai->enemy.Get() == enemy && glm::dot(d, d) <= ai->attackDistSqr;
    };
    // Waits for the fight instead of a fixed time, up to 600 steps. The assertion after the loop
    // tells a fight that began from a wait that ran out.
    for (int i = 0; i < 600 && !fighting(); ++i) Step();
    ASSERT_TRUE(fighting());
    Step(90);  // blows traded, the stances settled
    auto shot = Take("battle-fight");
    ASSERT_TRUE(shot->ok());

    const UiRect a = player->uiStats->UIStats()->gameObject()->transformAs<RectTransform>()->screenRect();
    const UiRect b = enemy->uiStats->UIStats()->gameObject()->transformAs<RectTransform>()->screenRect();
    // Two rectangles are clear of each other as soon as one axis separates them. Shared edges
    // count as apart: plates spanning x 100 to 180 and 180 to 260 pass.
    const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    EXPECT_TRUE(apart) << "the two star plates do not stack";
    EXPECT_LT(a.center().x, b.center().x) << "the player's on the left, the enemy's on the right";
    // Each bar drawn over its own fighter's label, in its side's colour.
    auto* bars = UnitGenerator::Instance()->unitUIRoot->parent()->Find(LaneHealthBars::kObjectName);
    ASSERT_NE(bars, nullptr);
    const auto* style = bars->gameObject()->GetComponent<LaneHealthBars>();
    // The bar's lift and size are taken as measured on a screen 1920 high. In a 960-high shot the
    // scale is 0.5, so a lift of 40 becomes 20 pixels.
    const float scale = float(shot->h) / 1920.0f;
    for (auto [unit, pass] : {std::pair{player, &BarGreen}, std::pair{enemy, &BarRed}}) {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(unit->uiStats->AnchorPoint());
        const glm::vec2 centre{s.x, s.y + style->lift * scale};
        const glm::vec2 half = style->size * 0.5f * scale;
        // The product of the half sizes is a quarter of the bar's area, so the threshold is an
        // eighth of it. A bar of 80 by 16 pixels needs more than 160 matching pixels out of 1280,
        // which a partly emptied bar can still reach.
        EXPECT_GT(shot->Count(UiRect{centre - half, centre + half}, pass), int(half.x * half.y * 0.5f))
            << (unit == player ? "player" : "enemy") << " bar";
    }
}

}  // namespace

namespace {

// Dark in all three channels together: the sum must stay below 180. (50, 50, 70) counts as ink,
// but a pure green of (0, 200, 0) does not.
bool Ink(Rgb c) { return c.r + c.g + c.b < 3 * 60; }

TEST_F(BattleLook, TheMinesIncomeReadsRimmedAndWholeBesideTheScreensEdge) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstLevel());
    GameWithBoardUI::Instance()->ShowIncomeGain(layout::kMineCell + glm::vec3(0.0f, 1.0f, 0.0f), 1);
    Step(12);
    auto shot = Take("battle-mine-income");
    ASSERT_TRUE(shot->ok());
    auto* root = GameWithBoardUI::Instance()->unitUIRoot.Get();
    auto figures = root->gameObject()->GetComponentsInChildren<FloatingText>();
    ASSERT_EQ(figures.size(), 1u);
    const Text* label = figures[0]->Label();
    const UiRect box = label->gameObject()->transformAs<RectTransform>()->screenRect();
    // The text's own width decides, not its rectangle's, which need not fit the glyphs.
    // preferredSize is in canvas units, so the canvas scale turns it into pixels: 80 units at
    // scale 0.5 give a half width of 20.
    const float half = 0.5f * label->preferredSize().x * root->canvas()->scaleFactor();
    EXPECT_LE(box.center().x + half, float(shot->w)) << "the whole figure on screen";
    const UiRect glyphs{{box.center().x - half, box.min.y}, {box.center().x + half, box.max.y}};
    // A rim covers little of the box, so 4% is enough: a box of 40 by 20 pixels needs more than 32
    // dark ones.
    EXPECT_GT(shot->Count(glyphs, &Ink), int(glyphs.width() * glyphs.height() * 0.04f)) << "a dark rim on the grass";
}

}  // namespace
