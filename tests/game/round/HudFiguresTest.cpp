// The HUD's floating figures read on any ground: a dark rim that follows the
// figure's text and fade, the payment's "+N" clear of the bottom plate, and
// a figure over a point at the screen's edge kept whole on screen, and a
// faded figure risen again for the next one instead of a new one made.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/round/HudEffects.h"
#include "game/round/OutlinedText.h"
#include "game/ui/UIHideable.h"
#include "tests/game/support/HudTestWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

// The HudWorld base supplies the booted world and SetUp brings it to the board, so test bodies may
// use hud() without a null check: a failed ASSERT in SetUp keeps the body from running.
struct HudFigures : ::testing::Test, hud_test::HudWorld {
    void SetUp() override {
        ASSERT_TRUE(ready);
        EnterBoardGame();
        ASSERT_NE(hud(), nullptr);
    }
};

TEST_F(HudFigures, ThePaymentFigureHasARimThatFollowsItsTextAndFade) {
    hud()->ShowMoneyAddition(6);
    tw.Step();
    Text* face = hud()->moneyGainText->Text->Text();
    auto* rim = face->GetComponent<OutlinedText>();
    ASSERT_NE(rim, nullptr);
    for (size_t i = 0; i < OutlinedText::kCopies; ++i) {
        const Text* copy = rim->Copy(i);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->text, "+6");
        EXPECT_EQ(copy->fontSize, face->fontSize);
        // Siblings draw in order, so a rim copy with a lower index than the face lies beneath it;
        // one placed after it would cover the bright text.
        EXPECT_LT(copy->transform()->GetSiblingIndex(), face->transform()->GetSiblingIndex()) << "drawn under it";
        // The copy's alpha is the product of the rim's own strength and the face's current alpha,
        // so a face at half alpha halves the rim as well.
        EXPECT_NEAR(copy->color.a, rim->color.a * face->color.a, 1e-4f) << "fades with it";
        EXPECT_LT(copy->color.r + copy->color.g + copy->color.b, 0.6f) << "dark";
    }
    // The second payment reuses the figure: face and rim are still the pointers taken for "+6",
    // yet they must now carry "+12". Thirty steps take it into its fade, where a rim that kept its
    // first alpha would show.
    hud()->ShowMoneyAddition(12);
    tw.Step(30);
    EXPECT_EQ(rim->Copy(0)->text, "+12");
    EXPECT_LT(face->color.a, 1.0f);
    EXPECT_NEAR(rim->Copy(3)->color.a, rim->color.a * face->color.a, 1e-4f);
}

TEST_F(HudFigures, ThePaymentFigureRisesClearOfTheBottomPlate) {
    hud()->ShowMoneyAddition(6);
    tw.Step();
    const UiRect figure = hud()->moneyGainText->gameObject()->transformAs<RectTransform>()->screenRect();
    Transform* plate = hud()->basicUIHidable->transform()->Find("Bottom");
    ASSERT_NE(plate, nullptr);
    const UiRect bottom = plate->gameObject()->transformAs<RectTransform>()->screenRect();
    // The one pixel of slack absorbs rounding in the two screen rects.
    EXPECT_GE(figure.min.y, bottom.max.y - 1.0f) << "starts over the plate's top edge, not on it";
}

TEST_F(HudFigures, AFigureOverAPointAtTheScreensEdgeStaysWhollyOnScreen) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* root = hud()->unitUIRoot.Get();
    const UiRect screen = root->screenRect();
    // Two pixels inside the right edge, then the left: a label centred there would lose nearly
    // half its width unless it is pushed inwards.
    for (float x : {screen.max.x - 2.0f, screen.min.x + 2.0f}) {
        const glm::vec3 edge = camera->ScreenToWorldPoint({x, screen.center().y, 20.0f});
        FloatingText* figure = FloatingText::Spawn(root, edge, "+3 income", {0.55f, 1.0f, 0.5f, 1.0f}, 46.0f);
        ASSERT_NE(figure, nullptr);
        tw.Step();
        const Text* label = figure->Label();
        const float scale = root->canvas()->scaleFactor();
        // The text's own width is measured in canvas units, hence the scale factor to reach screen
        // pixels. The rect serves just for the centre, as its width need not match the text.
        const float half = 0.5f * label->preferredSize().x * scale;
        const float centre = label->gameObject()->transformAs<RectTransform>()->screenRect().center().x;
        EXPECT_GE(centre - half, screen.min.x) << "at x " << x;
        EXPECT_LE(centre + half, screen.max.x) << "at x " << x;
        EXPECT_NE(label->GetComponent<OutlinedText>(), nullptr) << "rimmed";
    }
}

TEST_F(HudFigures, AFadedFigureRisesAgainWithTheNextTextAndColour) {
    auto* root = hud()->unitUIRoot.Get();
    // Faded figures stay in the hierarchy but inactive, so live() skips them while all(), which
    // passes true, counts them too. Reuse shows as live() rising with all() unchanged.
    auto live = [root] { return root->gameObject()->GetComponentsInChildren<FloatingText>().size(); };
    auto all = [root] { return root->gameObject()->GetComponentsInChildren<FloatingText>(true).size(); };
    const glm::vec3 mine = Camera::main()->ScreenToWorldPoint(glm::vec3(root->screenRect().center(), 20.0f));
    FloatingText* first = FloatingText::Spawn(root, mine, "+3 income", {0.55f, 1.0f, 0.5f, 1.0f}, 46.0f);
    ASSERT_NE(first, nullptr);
    tw.Step(10);
    FloatingText* overlapping = FloatingText::Spawn(root, mine, "+4 income", {0.55f, 1.0f, 0.5f, 1.0f}, 46.0f);
    EXPECT_NE(overlapping, first) << "one still rising is not taken";
    EXPECT_EQ(live(), 2u);
    // The second figure was spawned just before this wait and the first ten steps earlier, so one
    // lifetime plus a margin outlasts both.
    tw.StepSeconds(first->lifetime + 0.1);
    EXPECT_EQ(live(), 0u) << "both faded";
    const size_t made = all();
    FloatingText* again = FloatingText::Spawn(root, mine, "+12 income", {1.0f, 0.8f, 0.2f, 1.0f}, 46.0f);
    // Both are free by now, and which one is taken is left open.
    EXPECT_TRUE(again == first || again == overlapping) << "a faded figure is reused";
    EXPECT_EQ(all(), made);
    EXPECT_EQ(live(), 1u);
    EXPECT_EQ(again->Label()->text, "+12 income");
    EXPECT_LT(again->Age(), 0.05f) << "from the start of its rise";
    EXPECT_GT(again->Label()->color.a, 0.95f) << "shows at full strength";
    EXPECT_EQ(again->Label()->GetComponent<OutlinedText>()->Copy(0)->text, "+12 income") << "its rim follows";
    // One figure of size 46 is still faded here, but a request for 60 must end in a label of 60.
    FloatingText* larger = FloatingText::Spawn(root, mine, "+1", {1, 1, 1, 1}, 60.0f);
    EXPECT_NE(larger, again);
    EXPECT_EQ(larger->Label()->fontSize, 60.0f) << "another size gets its own figure";
}

}  // namespace
