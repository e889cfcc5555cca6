/*
 * Checks how UI parts fade out, come back and jump to a state, first on single panels and then
 * through the container and the UI manager that steer them. A typical test makes a panel, steps
 * one frame so that it registers with the manager, calls Show, and looks at the alpha part of the
 * way and again past the end. Track turns the task that Show returns into a flag, so a test can
 * tell when the change counts as complete. Fades scale each graphic from its own alpha, so halfway
 * a background of 0.8 stands at 0.4.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/GamestateController.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIHidableContainerStatic.h"
#include "game/ui/UIHidableDisappearing.h"
#include "support/CaseName.h"
#include "support/UiFixture.h"

using namespace engine;
using namespace gumbrawl;
using namespace ui_fixture;

namespace {

// Awaits a Show and records when it completed.
Task<> Track(Task<> show, bool* done) {
    // The coroutine keeps `done` as a plain pointer, so the flag must live as long as the wait can
    // last. If the show is already complete, the flag is set by the time Forget returns, which the
    // instant cases check without a step.
    co_await std::move(show);
    *done = true;
}

class Hideables : public ::testing::Test {
protected:
    void SetUp() override {
        // Exists before any panel is made, since the panels register with it on their first frame.
        manager = GameObject::Create("UI")->AddComponent<GlobalUIManager>();
        root = MakeCanvas(tw, 1080, 1920);
    }
    // A panel with a background and a label; the panel's own colour alpha is 0.8.
    UIHidableDisappearing* MakePanel(const std::string& name) {
        // Background and label start at different alphas, 0.8 and 1, so a fade that wrote one
        // value to both would be noticed.
        Image* bg = MakeImage(root, name, {0, 0}, {500, 500});
        bg->color = {0.2f, 0.3f, 0.4f, 0.8f};
        auto* label = MakeRect(bg->rectTransform(), "Label", {0, 0}, {500, 100})->gameObject()->AddComponent<Text>();
        label->color = {1, 1, 1, 1};
        return bg->gameObject()->AddComponent<UIHidableDisappearing>();
    }
    static float Alpha(UIHideable* h) { return h->GetComponent<Image>()->color.a; }
    static float LabelAlpha(UIHideable* h) { return h->GetComponentInChildren<Text>(true)->color.a; }

    testing_support::TestWorld tw{0.01f};
    GlobalUIManager* manager = nullptr;
    RectTransform* root = nullptr;
};

// Runs the same fade with each transition time, which shows that its length follows
// `transitionTime`.
class FadeTimes : public Hideables, public ::testing::WithParamInterface<float> {};

TEST_P(FadeTimes, HideFadesEveryGraphicOverTheTransitionTimeThenDeactivates) {
    const float T = GetParam();
    UIHidableDisappearing* p = MakePanel("Panel");
    p->transitionTime = T;
    tw.Step();  // first frame: initialised and registered
    ASSERT_TRUE(p->IsInit());
    EXPECT_EQ(manager->hideables().size(), 1u);
    EXPECT_EQ(p->GetTypeHidable(), UIHideType::Transparency);

    tw.world().SetTimeScale(0);  // the fade runs on real time
    bool done = false;
    Track(p->Show(false, false), &done).Forget();
    tw.StepSeconds(0.95 * T);
    EXPECT_TRUE(p->IsActive());
    EXPECT_FALSE(done);
    // With 95% of the time gone, 5% of each alpha is left: 0.8 * 0.05 = 0.04 here and 0.05 for the
    // label.
    EXPECT_NEAR(Alpha(p), 0.8f * 0.05f, 0.01f);
    EXPECT_NEAR(LabelAlpha(p), 0.05f, 0.012f);
    EXPECT_FLOAT_EQ(p->GetComponent<Image>()->color.r, 0.2f);  // only the alpha changes
    // Brings the total to 1.05 T, a little past the end, so rounding in the frame steps cannot
    // leave the fade unfinished.
    tw.StepSeconds(0.1 * T);
    EXPECT_FALSE(p->IsActive());
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(TransitionTimes, FadeTimes, ::testing::Values(1.0f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // The raw text would hold a space and, for 0.5, a dot, neither of
                             // which GoogleTest allows in a test name.
                             return testing_support::CaseName(::testing::PrintToString(info.param) + " seconds");
                         });

TEST_F(Hideables, ShowMidwayReversesTheFadeFromWhereItStands) {
    UIHidableDisappearing* p = MakePanel("Panel");
    tw.Step();
    bool hideDone = false, showDone = false;
    Track(p->Show(false, false), &hideDone).Forget();
    // After 0.3 s of a one-second hide, 70% is left: 0.8 * 0.7 = 0.56.
    tw.StepSeconds(0.3);
    EXPECT_NEAR(Alpha(p), 0.8f * 0.7f, 0.01f);
    Track(p->Show(true, false), &showDone).Forget();
    // The way back takes as long as the hide had run, 0.3 s. After 0.28 s it is not yet done; 0.04
    // s more makes 0.32 s and completes it.
    tw.StepSeconds(0.28);
    EXPECT_FALSE(showDone);
    EXPECT_LT(Alpha(p), 0.8f);
    tw.StepSeconds(0.04);
    EXPECT_TRUE(showDone);
    EXPECT_FLOAT_EQ(Alpha(p), 0.8f);
    EXPECT_FLOAT_EQ(LabelAlpha(p), 1.0f);
    // Long enough for a whole fade, so a hide that was still running underneath would show up
    // here.
    tw.StepSeconds(2.0);
    EXPECT_TRUE(p->IsActive());
    EXPECT_FALSE(hideDone);  // the reversed hide keeps waiting for the end

    // A later hide that reaches the end releases both waits.
    bool hide2 = false;
    Track(p->Show(false, false), &hide2).Forget();
    tw.StepSeconds(1.05);
    EXPECT_TRUE(hide2);
    EXPECT_TRUE(hideDone);
    EXPECT_FALSE(p->IsActive());
}

TEST_F(Hideables, ShowingAShownPanelCompletesAtOnceAndForcedIsInstant) {
    UIHidableDisappearing* p = MakePanel("Panel");
    tw.Step();
    bool done = false;
    Track(p->Show(true, false), &done).Forget();
    // Checked with no step in between: there is nothing to fade, so the wait must not take even a
    // frame.
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Alpha(p), 0.8f);

    done = false;
    Track(p->Show(false, true), &done).Forget();
    EXPECT_TRUE(done);
    EXPECT_FALSE(p->IsActive());
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
    Track(p->Show(true, true), &done).Forget();
    EXPECT_TRUE(p->IsActive());
    // The forced hide left the alpha at 0, so the panel must have remembered its own 0.8 and not
    // go to 0 or 1.
    EXPECT_FLOAT_EQ(Alpha(p), 0.8f);
    EXPECT_FLOAT_EQ(LabelAlpha(p), 1.0f);
}

TEST_F(Hideables, ShowBeforeTheFirstFrameInitialisesAndKeepsTheWantedState) {
    UIHidableDisappearing* p = MakePanel("Panel");
    bool done = false;
    // No frame has run yet, so Show has to do the initialising itself.
    Track(p->Show(false, false), &done).Forget();
    EXPECT_TRUE(p->IsInit());
    tw.Step();  // the first frame must not undo the wanted state
    EXPECT_FALSE(p->expectedState);
    tw.StepSeconds(1.05);
    EXPECT_TRUE(done);
    EXPECT_FALSE(p->IsActive());
}

TEST_F(Hideables, OmnihideFadesEverythingAndRestoresWhatWasShown) {
    UIHidableDisappearing* a = MakePanel("A");
    UIHidableDisappearing* b = MakePanel("B");
    UIHidableDisappearing* c = MakePanel("C");
    tw.Step();
    // B's own state is hidden, so ending the omnihide must not bring it up.
    b->Show(false, true).Forget();  // B hidden before the omnihide
    ASSERT_EQ(manager->hideables().size(), 3u);

    manager->HideAllUI(true);
    manager->HideAllUI(true);  // the second call does nothing
    EXPECT_TRUE(manager->isOmnihidden);
    // C is asked to be shown while hidden: it comes back when the omnihide ends.
    manager->SetUIHidden(c, true);
    // Goes through the Image on the same object, where the line above passes the hideable itself.
    manager->SetUIHidden(c->GetComponent<Image>(), false);
    tw.StepSeconds(1.05);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    // The request to show C does not break through the omnihide.
    EXPECT_FALSE(c->IsActive());

    // This handle turns empty once the object is destroyed. The plain pointer `c` does not, so it
    // must not be used after the step below.
    Ref<UIHideable> gone(c);
    Object::Destroy(c->gameObject());
    tw.Step();
    EXPECT_FALSE(gone);
    // The destroyed panel has left the manager's list, so the restore that follows deals with A
    // and B alone.
    EXPECT_EQ(manager->hideables().size(), 2u);

    manager->HideAllUI(false);
    tw.StepSeconds(0.5);
    EXPECT_TRUE(a->IsActive());
    // Restoring is a fade as well: halfway through, A stands at 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(Alpha(a), 0.4f, 0.02f);
    tw.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Alpha(a), 0.8f);
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(manager->isOmnihidden);

    // A second omnihide hides and restores the same way.
    manager->HideAllUI(true);
    tw.StepSeconds(1.05);
    EXPECT_FALSE(a->IsActive());
    manager->HideAllUI(false);
    tw.StepSeconds(1.05);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FLOAT_EQ(Alpha(a), 0.8f);
    EXPECT_FALSE(b->IsActive());
}

TEST_F(Hideables, SetUIHiddenWithoutAHideableTogglesTheObject) {
    Image* plain = MakeImage(root, "Plain", {0, 0}, {10, 10});
    manager->SetUIHidden(plain, true);
    // No step is needed: without a hideable there is no fade, and the object is switched at once.
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    manager->SetUIHidden(plain, false);
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    manager->SetUIHidden(nullptr, true);  // ignored
}

TEST_F(Hideables, ContainerDrivesItsItemsTogether) {
    UIHidableDisappearing* a = MakePanel("A");
    UIHidableDisappearing* b = MakePanel("B");
    auto* holder = GameObject::Create<RectTransform>("Holder", root);
    auto* container = holder->AddComponent<UIHidableContainerStatic>();
    // Both panels lie under `root` and not under the holder, so the container reaches them through
    // this list and not as children.
    container->_items = {a, b};
    tw.Step();
    EXPECT_EQ(container->GetTypeHidable(), UIHideType::Container);
    // An assertion, because the half-way and end times below hold only for a sequence of one
    // second.
    ASSERT_EQ(container->disappearSequence()->duration(), 1.0f);
    bool done = false;
    Track(container->Show(false, false), &done).Forget();
    tw.StepSeconds(0.5);
    EXPECT_NEAR(Alpha(a), 0.4f, 0.02f);
    EXPECT_NEAR(Alpha(b), 0.4f, 0.02f);
    tw.StepSeconds(0.55);
    EXPECT_TRUE(done);
    // The container's own object is switched off as well, not just the items it fades.
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(a), 0.0f);

    // No items: an empty 0-s animation; the hide ends on the next frame.
    auto* empty = GameObject::Create<RectTransform>("Empty", root)->AddComponent<UIHidableContainerStatic>();
    tw.Step();
    bool emptyDone = false;
    Track(empty->Show(false, false), &emptyDone).Forget();
    // The flag is read only after stepping, since even an empty animation needs a frame to end.
    tw.Step(2);
    EXPECT_TRUE(emptyDone);
    EXPECT_FALSE(empty->IsActive());
}

TEST_F(Hideables, SettingsScreenFollowsTheSceneState) {
    auto* boardScreen = GameObject::Create("SettingsBoard");
    auto* menuScreen = GameObject::Create("SettingsMenu");
    // Both screens are plain objects; the scene state alone decides which of them
    // ShowSettingsScreen switches.
    manager->settingsScreenBoard = boardScreen;
    manager->settingsScreenMenu = menuScreen;
    auto* mainUI = GameObject::Create("MainMenuUI");
    auto* boardUI = GameObject::Create("BoardUI");
    manager->mainMenuUIGO = mainUI;
    manager->boardUIGO = boardUI;
    tw.Step();  // the manager's first frame hides the menu's settings screen
    EXPECT_FALSE(menuScreen->activeSelf());
    EXPECT_TRUE(boardScreen->activeSelf());

    auto* gsc = GameObject::Create("GSC")->AddComponent<GamestateController>();
    // The manager swaps the two UI roots within this call, as no frame is stepped before the
    // checks.
    gsc->SetGameState(GameSceneState::MainMenu);
    EXPECT_TRUE(mainUI->activeSelf());
    EXPECT_FALSE(boardUI->activeSelf());
    manager->ShowSettingsScreen(true, true);
    EXPECT_TRUE(menuScreen->activeSelf());
    manager->ShowSettingsScreen(false, true);
    EXPECT_FALSE(menuScreen->activeSelf());

    gsc->SetGameState(GameSceneState::BoardGame);
    EXPECT_TRUE(boardUI->activeSelf());
    EXPECT_FALSE(mainUI->activeSelf());
    // Still active since it was created, so it is switched off first; otherwise the check after
    // the show would hold without any effect of the call.
    boardScreen->SetActive(false);
    manager->ShowSettingsScreen(true, true);
    EXPECT_TRUE(boardScreen->activeSelf());
    EXPECT_FALSE(menuScreen->activeSelf());
}

}  // namespace
