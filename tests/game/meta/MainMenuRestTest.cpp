// The main menu at rest, in a hidden window of the real game: after the quiet
// time the lineup eases into its neutral pose and the window stops drawing;
// any input wakes it at full speed; the pages over the menu and the details
// preview come to rest too; an unlocking chest redraws the screen once a
// second, when its timer text changes, and not in between.
#include <gtest/gtest.h>

#include <chrono>

#include "OffscreenWindow.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/FileTime.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuRest.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitMenu.h"
#include "game/meta/UnitModelUIRenderer.h"
#include "game/ui/FillableTextInside.h"
#include "tests/game/support/BootToMainMenu.h"

namespace {

using namespace gumbrawl;
// Boots the game into a hidden window, steps it thirty times per simulated second and compares the
// number of presented frames with what the menu's rest state allows. The fixture holds the window,
// the world and a temporary save folder. Run steps them and returns the growth of the
// presented-frame counter, so zero means that nothing was redrawn. Settle first brings the menu to
// full rest; the wake, page, preview and chest tests then cause one change from there and watch
// whether drawing starts and stops again.
constexpr float kDt = 1.0f / 30.0f;

class MenuRest : public ::testing::Test {
public:
    void SetUp() override {
        // Without a GL context the skip returns before the boot; gtest then leaves out the test
        // body but still runs TearDown.
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        flow_test::BootToMainMenu(*window.window, world, folder);
        // A fatal failure here keeps the test body from running, which matters because the bodies
        // use rest() without a null check.
        ASSERT_NE(rest(), nullptr);
    }
    // The save path is static and outlives the fixture, so it is emptied here or the next test
    // would start with this one's path.
    void TearDown() override { SaveController::_strSavepath.clear(); }

    MainMenuRest* rest() { return world.FindFirstObjectOfType<MainMenuRest>(); }
    // Frames of kDt for about `seconds`; returns how many were drawn.
    int64_t Run(float seconds) {
        const int64_t before = window->presentedFrames();
        // The small margin keeps rounding in the running sum from adding a step: Run(1.0f) takes
        // 30 steps, not 31, and Run(kDt) takes exactly one.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) {
            window->PollEvents(world);
            world.Step(kDt);
        }
        return window->presentedFrames() - before;
    }
    // Slots without a unit are left out, so the size tells how many units stand in the lineup. The
    // pointers are not owned and are collected afresh at each call.
    std::vector<engine::Animator*> LineupAnimators() {
        std::vector<engine::Animator*> out;
        for (const auto& slot : MainMenuController::Instance()->unitSlots)
            if (UnitMenu* unit = slot->CurrentModel()) out.push_back(unit->GetComponentInChildren<engine::Animator>());
        return out;
    }
    // Quiet time and the easing out, with a margin.
    void Settle() {
        Run(MainMenuRest::kQuietSeconds + 2.2f);
        // A fatal assertion leaves only this helper: the calling test goes on after a failed
        // Settle, with the failure recorded.
        ASSERT_TRUE(rest()->Settled());
    }

    // Members are destroyed in reverse order, so the world goes first, while its window and its
    // save folder still exist.
    testing_support::TempFolder folder;
    testing_support::OffscreenWindow window;
    engine::World world;
};

TEST_F(MenuRest, AQuietMenuEasesItsLineupIntoTheNeutralPoseAndDrawsNoMoreFrames) {
    // At thirty frames a second, more than 100 frames need a kQuietSeconds of about 4.4 or more; a
    // shorter quiet time would fail here even if the resting itself worked.
    EXPECT_GT(Run(MainMenuRest::kQuietSeconds - 1.0f), 100) << "the idling lineup is drawn every frame";
    EXPECT_FALSE(rest()->Resting());
    ASSERT_EQ(LineupAnimators().size(), 5u);
    for (engine::Animator* a : LineupAnimators()) EXPECT_EQ(a->speed(), 1.0f);

    // Counted from the start of the test this ends about 0.3 seconds past the quiet time, in the
    // middle of the easing; the 2.0 seconds further down end well after it.
    Run(1.3f);
    ASSERT_TRUE(rest()->Resting());
    const std::vector<engine::Animator*> units = LineupAnimators();
    // One unit caught between the two speeds is enough, as the animators need not all stop in the
    // same frame.
    EXPECT_TRUE(std::any_of(units.begin(), units.end(), [](auto* a) { return a->speed() > 0.0f && a->speed() < 1.0f; }))
        << "easing out, not cut off";

    Run(2.0f);
    ASSERT_TRUE(rest()->Settled());
    for (engine::Animator* a : LineupAnimators()) {
        EXPECT_EQ(a->speed(), 0.0f);
        const engine::AnimatorStateInfo idle = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(idle.IsName("Idle"));
        // The idle loop breathes through zero at every half loop: it stops there.
        const float phase = idle.normalizedTime * 2.0f;
        EXPECT_NEAR(phase, std::round(phase), 0.03f) << "stopped at its neutral pose";
        const engine::Transform* body = a->transform()->Find("Body");
        ASSERT_NE(body, nullptr);
        // The body's scale is checked as well as the phase, so the pose itself must be neutral and
        // not just the clip time.
        EXPECT_NEAR(body->localScale().y, 1.0f, 0.01f);
    }
    EXPECT_EQ(Run(3.0f), 0) << "a settled menu draws nothing";
}

// How an input reaches the world's input state for one frame.
struct Waker {
    const char* name;
    // A plain function pointer, so the lambdas in the value list must capture nothing.
    void (*apply)(engine::InputState&);
};
// gtest finds this by argument lookup and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const Waker& w, std::ostream* os) { *os << w.name; }

class MenuWakes : public MenuRest, public ::testing::WithParamInterface<Waker> {};

TEST_P(MenuWakes, TheFirstInputWakesTheLineupAtFullSpeed) {
    Settle();
    // The input is written straight into the world and stepped without Run, so no window poll
    // comes between the change and the frame that reads it.
    GetParam().apply(world.input());
    world.Step(kDt);
    EXPECT_FALSE(rest()->Resting());
    // Less than one step of quiet time means that the waking frame itself reset the count.
    EXPECT_LT(rest()->QuietSeconds(), kDt);
    for (engine::Animator* a : LineupAnimators()) EXPECT_EQ(a->speed(), 1.0f);
    // The touch and the held button are released by hand, so neither lasts into the second that
    // follows.
    world.input().touches.clear();
    world.input().mouseHeld = false;
    EXPECT_GE(Run(1.0f), 25) << "moving again";
    EXPECT_FALSE(rest()->Resting()) << "the quiet time starts over";
}

// The names become the ends of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MenuWakes,
    ::testing::Values(Waker{"PointerMove", [](engine::InputState& in) { in.mousePosition += glm::vec2(3.0f, 0.0f); }},
                      Waker{"PointerDown", [](engine::InputState& in) { in.mouseDown = in.mouseHeld = true; }},
                      Waker{"Touch",
                            [](engine::InputState& in) {
                                in.touches.push_back({1, {10.0f, 10.0f}});
                            }},
                      Waker{"Key", [](engine::InputState& in) { in.keyDown = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

void ShowFirstLineupDetails() {
    MainMenuScreen::Instance()->ShowDetails(MetaResourcesController::ClassesInSlots()[0], 0);
}

// A page over the menu, opened the way its button opens it.
struct Panel {
    const char* name;
    void (*open)();
};
void PrintTo(const Panel& p, std::ostream* os) { *os << p.name; }

class PanelsRest : public MenuRest, public ::testing::WithParamInterface<Panel> {};

TEST_P(PanelsRest, APageLeftAloneComesToRestToo) {
    // The page is opened by a direct call that leaves the input state alone, so what must come to
    // rest is the page and not a wake caused by input.
    GetParam().open();
    Run(0.5f);
    Settle();
    EXPECT_EQ(Run(2.0f), 0) << GetParam().name << " still draws";
}

INSTANTIATE_TEST_SUITE_P(Pages, PanelsRest,
                         ::testing::Values(Panel{"Collection", [] { MainMenuScreen::Instance()->ClickCollection(); }},
                                           // The details page's preview model idles like the lineup and rests with it.
                                           Panel{"Details", [] { ShowFirstLineupDetails(); }},
                                           Panel{"Settings", [] { MainMenuScreen::Instance()->ClickSettings(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuRest, ThePreviewTurnedThereAndBackStopsTurningWhereItStarted) {
    ShowFirstLineupDetails();
    Settle();
    UnitModelUIRenderer* preview = MainMenuScreen::Instance()->detailsScreen->modelRenderer.Get();
    const float start = preview->CurrentTargetAngle();
    engine::PointerEventData drag;
    drag.delta = {60.0f, 0.0f};
    preview->OnDrag(drag);
    // Half a second lets the model really turn away before the opposite drag calls it back.
    Run(0.5f);
    drag.delta = {-60.0f, 0.0f};
    preview->OnDrag(drag);
    // At least 21 of the 45 steps must be drawn, which shows that a drag wakes a settled page.
    EXPECT_GT(Run(1.5f), 20) << "turning back";
    // Exact equality is meant: the two drags must cancel in the target, and the easing must land
    // on it. A turn that only crept closer would keep asking for frames.
    EXPECT_EQ(preview->CurrentAngle(), start);
    EXPECT_EQ(Run(2.0f), 0) << "the easing of the turn has ended";
}

TEST_F(MenuRest, AnUnlockingChestRedrawsOnlyWhenItsTimerTextChanges) {
    // The clock stands still for the whole test, so the five text changes expected below have to
    // come from stepped world time.
    engine::ScopedClockSource clock([] { return engine::SystemTimePoint(std::chrono::seconds(1767225600)); });
    SaveGame& save = MetaResourcesController::Save();
    save.chests[1] = *BlorbCollectionController::DefaultChest();
    // 900 seconds to open, less the ten minutes already gone, leave 300 seconds, which the timer
    // shows as 0:05:00.
    save.chests[1]->openTimeSeconds = 900.0f;
    save.chestSlotOpening = 1;
    save.timeChestStarted = engine::ToFileTime(engine::Clock::Now() - std::chrono::minutes(10));
    ChestsController* chests = ChestsController::Instance();
    // The save was changed under a menu that was already built; the slot has to show the new chest
    // after this toggle, as the text check below confirms.
    chests->gameObject()->SetActive(false);  // the menu comes back into view
    chests->gameObject()->SetActive(true);
    const FillableTextInside* timer = chests->Slot(1)->timerFillable.Get();
    ASSERT_EQ(timer->Text()->text, "0:05:00");
    Settle();

    int drawn = 0, changes = 0;
    std::string shown = timer->Text()->text;
    for (int frame = 0; frame < 150; ++frame) {  // five seconds
        const int64_t before = window->presentedFrames();
        Run(kDt);
        const bool changed = timer->Text()->text != shown;
        shown = timer->Text()->text;
        const bool presented = window->presentedFrames() != before;
        // This fails both ways: on a frame drawn without a new text and on a new text that was not
        // drawn.
        EXPECT_EQ(presented, changed) << "frame " << frame << " shows " << shown;
        drawn += presented;
        changes += changed;
    }
    // The totals are needed too, because a stopped timer that never drew would pass every
    // comparison in the loop.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(drawn, 5);
}

}  // namespace
