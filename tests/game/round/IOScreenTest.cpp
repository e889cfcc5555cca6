// The opponent-search screen: the names filter, the plates, and the timing of
// its show as the level load awaits it, in the real boot scene.
#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "game/content/SingletonLevelLoadHooks.h"
#include "game/round/IOScreen.h"
#include "game/ui/OpponentSearchAnimation.h"
#include "game/ui/UIHideable.h"
#include "tests/game/support/HudTestWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

// One list text and the names expected from it, in file order. The name field becomes the suffix
// of the test's name, so it must be unique and hold no spaces.
struct NamesCase {
    const char* name;
    const char* text;
    std::vector<std::string> names;
};
// Printing through PrintToString escapes the line feeds and returns, so a failing case shows on
// one line with its endings visible.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

// The world is declared before the screen because members are built in that order, and the game
// object needs a world to be created in.
class Names : public ::testing::TestWithParam<NamesCase> {
protected:
    testing_support::TestWorld tw;
    IOScreen* screen = GameObject::Create("Screen")->AddComponent<IOScreen>();
};

TEST_P(Names, KeepsLinesThatFitThePlate) {
    screen->namesFile = std::make_shared<const std::string>(GetParam().text);
    EXPECT_EQ(screen->FilterNames(), GetParam().names);
}

// The limit is eight letters, measured before the return is cut: "Abcdefgh\r" counts nine and is
// dropped, while "Bob\r" counts four and comes out as "Bob". In the accented case the two-byte
// letters make nine bytes of seven letters, so a limit on bytes would lose the name.
INSTANTIATE_TEST_SUITE_P(
    IOScreen, Names,
    ::testing::Values(NamesCase{"LongNamesLeftOut", "Bob\nAlexandrina\nZed", {"Bob", "Zed"}},
                      // Windows line endings: the return counts towards the length, then goes.
                      NamesCase{"WindowsLineEndings", "Bob\r\nAbcdefgh\r\nZed\r\n", {"Bob", "Zed"}},
                      NamesCase{"EightLettersFitNineDoNot", "Abcdefgh\nAbcdefghi", {"Abcdefgh"}},
                      // Letters, not bytes: eight letters that take ten bytes fit.
                      NamesCase{"LettersNotBytes", "Zo\xc3\xab\xc3\xabooo\n", {"Zo\xc3\xab\xc3\xabooo"}},
                      // No blank opponent from empty lines or a trailing line feed.
                      NamesCase{"BlankLinesSkipped", "\n\nAmy\n\n", {"Amy"}}, NamesCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

TEST(IOScreenNames, OnlyShortNamesAreDrawnAndAllOfThemAre) {
    testing_support::TestWorld tw;
    auto* screen = GameObject::Create("Screen")->AddComponent<IOScreen>();
    screen->namesFile = std::make_shared<const std::string>("Bob\nAlexandrina\nZed");
    // A fixed seed makes the 200 draws repeatable, and with two names to choose from that many
    // draws leave practically no chance of missing one.
    Random::InitState(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(screen->GetImitatedName());
    EXPECT_EQ(seen, (std::set<std::string>{"Bob", "Zed"}));

    // The first draw filtered the text and kept the result, so a file assigned later has no
    // effect: this draw still gives Bob or Zed.
    screen->namesFile = std::make_shared<const std::string>("Other");
    EXPECT_NE(screen->GetImitatedName(), "Other") << "the list is built once";
}

TEST(IOScreenNames, NoUsableNameGivesAnEmptyNameAndSaysWhy) {
    testing_support::TestWorld tw;
    // The cast gives both entries the type const char*, without which the braced list has no
    // common type to deduce. Null stands for a screen that has no file at all.
    for (const char* text : {static_cast<const char*>(nullptr), "Alexandrina\n"}) {
        auto* screen = GameObject::Create("Screen")->AddComponent<IOScreen>();
        if (text) screen->namesFile = std::make_shared<const std::string>(text);
        // A fresh screen and a fresh capture per case: two draws must log a single line between
        // them, so the complaint comes once per screen and not once per draw.
        LogCapture log;
        EXPECT_EQ(screen->GetImitatedName(), "");
        EXPECT_EQ(screen->GetImitatedName(), "");
        EXPECT_EQ(log.Count("IOScreen"), 1u) << (text ? "no fitting name" : "no list");
    }
}

// Boots the board scene and finds the screen already placed in it. The panel must start inactive,
// or the tests could not tell a show that opened it from one that found it open.
struct Search : ::testing::Test, hud_test::HudWorld {
    void SetUp() override {
        ASSERT_TRUE(ready);
        EnterBoardGame();
        screen = World::Current().FindFirstObjectOfType<IOScreen>();
        ASSERT_NE(screen, nullptr) << "the board root holds the screen";
        panel = screen->myHidable.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject()->activeSelf()) << "nothing covers the board before a level starts";
    }
    // The screen's full-screen background.
    float PanelAlpha() { return panel->GetComponent<Image>()->color.a; }
    // Both pointers are borrowed from the scene, which owns the objects; after a test destroys the
    // screen they must not be followed.
    IOScreen* screen = nullptr;
    UIHideable* panel = nullptr;
};

TEST_F(Search, StaysFullyShownForDelayShownBetweenItsFadesAndRevealsTheHud) {
    screen->delayShown = 2.5f;
    // The show runs up to its first wait inside this call, which is why the HUD is already hidden
    // and the panel active before a single step.
    Task<> show = SingletonLevelLoadHooks().ShowOpponentSearch();
    EXPECT_FALSE(hud()->basicUIHidable->gameObject()->activeSelf()) << "the HUD goes at once";
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_LT(PanelAlpha(), 0.05f) << "fading in from nothing";

    // Minus one means not seen yet. fullFrom keeps the first frame at full alpha and fullTo moves
    // on to the last, so their difference is the time spent fully shown, without the fades.
    double fullFrom = -1, fullTo = -1;
    const double begin = tw.world().unscaledTime();
    // The ten-second limit turns a show that never ends into a failed assertion below instead of
    // an endless loop.
    while (!show.IsCompleted() && tw.world().unscaledTime() - begin < 10.0) {
        tw.Step();
        const double now = tw.world().unscaledTime();
        if (PanelAlpha() >= 1.0f) {
            if (fullFrom < 0) fullFrom = now;
            fullTo = now;
        }
    }
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_NEAR(fullTo - fullFrom, 2.5, 0.035) << "fully visible for delayShown, give or take a frame or two";
    EXPECT_GT(fullFrom - begin, panel->transitionTime - 0.05) << "it faded in first";
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "faded out";
    EXPECT_TRUE(hud()->basicUIHidable->gameObject()->activeSelf()) << "the HUD is fading back in";
    // expectedState tells where the fade is heading, so it is already true while the HUD is still
    // partly transparent.
    EXPECT_TRUE(hud()->basicUIHidable->expectedState);
}

TEST_F(Search, ABackdropCoversTheLevelFromTheFirstFrameAndFadesOutWithThePanel) {
    auto* motion = panel->GetComponent<OpponentSearchAnimation>();
    ASSERT_NE(motion, nullptr);
    screen->delayShown = 1.0f;
    Task<> show = SingletonLevelLoadHooks().ShowOpponentSearch();
    tw.Step();
    Image* backdrop = motion->backdrop.Get();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->gameObject()->activeInHierarchy());
    EXPECT_LT(PanelAlpha(), 0.5f) << "the plates are still fading in";
    EXPECT_FLOAT_EQ(backdrop->color.a, 1.0f) << "but the level is already covered";
    bool fadedWithPanel = false;
    // The loop samples both alphas frame by frame until the backdrop goes; the task may need a
    // little longer, which the StepUntil below allows for.
    while (!show.IsCompleted() && tw.world().unscaledTime() < 20.0) {
        tw.Step();
        if (!backdrop->gameObject()->activeInHierarchy()) break;
        // While the panel is meant to show, its own alpha may still be climbing, but the backdrop
        // has to be opaque throughout or the level would be seen through the fade-in.
        if (panel->expectedState) {
            ASSERT_FLOAT_EQ(backdrop->color.a, 1.0f) << "opaque for as long as the screen is meant to show";
        } else if (PanelAlpha() > 0.1f && PanelAlpha() < 0.9f) {
            // The ends of the fade are left out because they would match by chance: with the panel
            // at 0.95, a backdrop stuck at 1 is just 0.05 away. One matching frame in between is
            // enough.
            fadedWithPanel |= std::abs(backdrop->color.a - PanelAlpha()) < 0.1f;  // within a frame of it
        }
    }
    ASSERT_TRUE(tw.StepUntil([&] { return show.IsCompleted(); }, 400));
    EXPECT_TRUE(fadedWithPanel) << "the round shows through only as the screen fades out";
    EXPECT_FALSE(backdrop->gameObject()->activeInHierarchy()) << "gone with the panel";
}

TEST_F(Search, PlatesShowThePlayerAndAnImitatedOpponent) {
    save().profileName = "Mira";
    save().profileIcon = EnumPlayerIcons::PinkHair;
    std::set<std::string> names;
    std::set<float> enemyIcons;
    for (int round = 0; round < 12; ++round) {
        // No holding time, so the twelve shows take little more than their fades.
        screen->delayShown = 0.0f;
        Task<> show = screen->Show();
        EXPECT_EQ(screen->playerName->text, "Mira");
        const Sprite* pink = (*screen->icons)[EnumPlayerIcons::PinkHair];
        ASSERT_NE(pink, nullptr);
        // The image holds a sprite of its own, so pointers cannot be compared; the corner of its
        // texture area identifies the face instead.
        EXPECT_EQ(screen->playerIcon->sprite.uvMin, pink->uvMin);
        names.insert(screen->enemyName->text);
        enemyIcons.insert(screen->enemyIcon->sprite.uvMin.x);
        // Let this show finish before the next round starts another on the same panel.
        ASSERT_TRUE(tw.StepUntil([&] { return show.IsCompleted(); }, 400));
    }
    for (const std::string& n : names) {
        EXPECT_FALSE(n.empty());
        // This counts bytes, which is stricter than the filter's letters: an eight-letter name
        // with an accent would pass the filter and fail here.
        EXPECT_LE(n.size(), 8u) << n;
    }
    EXPECT_GT(names.size(), 3u) << "names vary from level to level";
    EXPECT_GE(enemyIcons.size(), 2u) << "so do faces";
    // A face has to come from the icon table, so its corner must equal that of some entry.
    for (float u : enemyIcons) {
        bool known = false;
        for (const auto& [icon, sprite] : screen->icons->Icons()) known |= sprite.uvMin.x == u;
        EXPECT_TRUE(known);
    }
}

// The screen goes away one second into its show, while the task is still waiting. The task must
// then complete, since the level load awaiting it would otherwise hang.
TEST_F(Search, ADestroyedScreenEndsTheWaitWithoutTouchingIt) {
    Task<> show = screen->Show();
    tw.StepSeconds(1.0);
    Object::Destroy(screen->gameObject());
    EXPECT_TRUE(tw.StepUntil([&] { return show.IsCompleted(); }, 400));
}

// The VS badge pulses by scaling: it stays a round disc at every size (its
// corner radius reaches half its drawn size), never a square with flat sides.
TEST_F(Search, TheVersusBadgeStaysARoundDiscWhileItPulses) {
    Task<> show = SingletonLevelLoadHooks().ShowOpponentSearch();
    GameObject* badge = Child(panel->gameObject(), "Versus");
    ASSERT_NE(badge, nullptr);
    auto* disc = badge->GetComponent<Image>();
    ASSERT_NE(disc, nullptr);
    const float canvasScale = badge->GetComponentInParent<Canvas>()->scaleFactor();
    float largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        tw.Step();
        const UiRect rect = badge->transformAs<RectTransform>()->screenRect();
        // A new list per frame, so the first vertex belongs to this frame's badge. Four vertices
        // mean a single quad, whose corners carry the radius and half size compared below.
        UiDrawList list;
        disc->Populate(list, rect, canvasScale);
        ASSERT_EQ(list.vertices().size(), 4u);
        const UiVertex& v = list.vertices()[0];
        largest = std::max(largest, badge->transform()->localScale().x);
        // A disc needs a radius equal to its smaller half side. With a half side of 50 grown to 55
        // by the pulse, a radius left at 50 would show flat stretches between the corners.
        EXPECT_NEAR(v.radius, std::min(v.halfSize.x, v.halfSize.y), 0.01f)
            << "scale " << badge->transform()->localScale().x;
    }
    // Without this the radius check would also pass on a badge that never changed size.
    EXPECT_GT(largest, 1.02f) << "it did pulse";
    while (!show.IsCompleted()) tw.Step();
}

// The search cannot be left half-way: Esc during it opens nothing on top.
TEST_F(Search, EscDuringTheSearchOpensNoSettingsOverIt) {
    Task<> show = SingletonLevelLoadHooks().ShowOpponentSearch();
    tw.StepSeconds(0.5);
    // Raises the back input by hand for the next step, as a press of Esc would, half a second into
    // the search.
    tw.world().input().back = true;
    tw.Step();
    EXPECT_FALSE(ui()->settingsScreenBoard->activeInHierarchy());
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the search goes on";
    while (!show.IsCompleted()) tw.Step();
}

}  // namespace
