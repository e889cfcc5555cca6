// Who gets the window's input while the developer inspector is there: F12
// opens and closes it; closed, every press reaches the game; open, presses on
// its windows stay with it, presses on the open view reach the game, and a
// press the game saw also ends in the game wherever it is let go.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "OffscreenWindow.h"
#include "engine/core/World.h"
#include "engine/inspector/Inspector.h"

namespace {

using namespace engine;

// Window points: over the hierarchy window (top left) and over the open
// middle of the screen, where the inspector leaves the game in view.
constexpr int kOverHierarchy[2] = {100, 100};
constexpr int kOverGame[2] = {270, 480};

class InspectorInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no GL context: " << gl.error;
        world = std::make_unique<World>();
        gl->Attach(*world);
        inspector = std::make_unique<Inspector>(*gl.window, *world);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Frame();
    }
    void TearDown() override {
        inspector.reset();
        world.reset();
    }
    // Reads pending events and runs a frame (the inspector lays out and learns what it hovers).
    void Frame() {
        gl->PollEvents(*world);
        world->Step(1.0f / 60.0f);
    }
    void MoveTo(const int (&p)[2]) {
        pointer[0] = p[0], pointer[1] = p[1];
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(gl->sdlWindow());
        e.motion.x = p[0];
        e.motion.y = p[1];
        SDL_PushEvent(&e);
        Frame();
    }
    // Sends a left button event at the pointer and reads it in; true when the game saw it.
    bool Button(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(gl->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = pointer[0];
        e.button.y = pointer[1];
        SDL_PushEvent(&e);
        gl->PollEvents(*world);
        const bool seen = down ? world->input().mouseDown : world->input().mouseUp;
        world->Step(1.0f / 60.0f);
        return seen;
    }
    bool Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(gl->sdlWindow());
        e.key.keysym.sym = key;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        gl->PollEvents(*world);
        const bool seen = world->input().back;
        world->Step(1.0f / 60.0f);
        return seen;
    }

    testing_support::OffscreenWindow gl{540, 960};
    int pointer[2] = {0, 0};
    std::unique_ptr<World> world;
    std::unique_ptr<Inspector> inspector;
};

TEST_F(InspectorInput, F12OpensAndClosesItAndClosedItTakesNothing) {
    MoveTo(kOverHierarchy);
    EXPECT_TRUE(Button(true)) << "closed: the game gets the press";
    EXPECT_TRUE(Button(false));
    EXPECT_TRUE(Key(SDLK_ESCAPE)) << "closed: the game gets the keys";

    EXPECT_FALSE(Key(SDLK_F12));
    EXPECT_TRUE(inspector->open());
    EXPECT_FALSE(Key(SDLK_F12));
    EXPECT_FALSE(inspector->open());
}

TEST_F(InspectorInput, OpenItKeepsPressesOnItsWindowsAndLetsTheViewThrough) {
    inspector->SetOpen(true);
    Frame();
    MoveTo(kOverHierarchy);
    EXPECT_FALSE(Button(true)) << "a press on the hierarchy stays with the inspector";
    EXPECT_FALSE(Button(false));

    MoveTo(kOverGame);
    EXPECT_TRUE(Button(true)) << "a press on the open view reaches the game";
    MoveTo(kOverHierarchy);
    EXPECT_TRUE(Button(false)) << "and its release too, though it comes over an inspector window";
}

TEST_F(InspectorInput, TheGameGoesOnAfterTheInspectorIsGone) {
    inspector->SetOpen(true);
    world->SetHeld(true);
    Frame();
    inspector.reset();
    const int64_t frames = world->frameCount();
    EXPECT_TRUE(Key(SDLK_ESCAPE)) << "the game has its keys back";
    MoveTo(kOverHierarchy);
    EXPECT_TRUE(Button(true));
    EXPECT_FALSE(Key(SDLK_F12));
    EXPECT_GT(world->frameCount(), frames) << "its time is its own again";
}

}  // namespace
