/*
 * Polls the back input each frame and turns a press into one action. Back gathers the open
 * settings screen and the BackClosable panels as candidates, ranks them by where they draw, and
 * closes the single highest. Only when there is no candidate does it go on to open the settings.
 */
#include "game/ui/BackKeyHandler.h"

#include <climits>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BackClosable.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

namespace {

// Where a panel draws: its canvas's sort order first, then its place in the
// drawing order inside that canvas (later siblings draw on top).
struct DrawPlace {
    // A panel without a canvas keeps this lowest value and ranks below panels on canvases with a
    // higher order.
    int sortOrder = INT_MIN;
    std::vector<int> path;  // sibling indices from the canvas down to the panel
    bool operator<(const DrawPlace& o) const {
        if (sortOrder != o.sortOrder) return sortOrder < o.sortOrder;
        // Paths compare element by element, and a prefix counts as smaller: {0, 2} is below its
        // child {0, 2, 1}, and both are below the later sibling {0, 3}.
        return path < o.path;
    }
};

DrawPlace DrawPlaceOf(engine::GameObject* panel) {
    DrawPlace place;
    const auto* canvas = panel->GetComponentInParent<engine::Canvas>();
    if (canvas) place.sortOrder = canvas->sortOrder;
    const engine::Transform* stop = canvas ? canvas->transform() : nullptr;
    // Walks upward, so each index goes in at the front to leave the path in top-down order. The
    // canvas's own index is left out; without a canvas the walk runs to the root.
    for (const engine::Transform* t = panel->transform(); t && t != stop; t = t->parent())
        place.path.insert(place.path.begin(), t->GetSiblingIndex());
    return place;
}

}  // namespace

void BackClosable::Close() {
    if (close) close();
    else gameObject()->SetActive(false);
}

void BackKeyHandler::Update() {
    if (engine::World::Current().input().back) Back();
}

void BackKeyHandler::Back() {
    GlobalUIManager* ui = GlobalUIManager::Instance();
    engine::GameObject* settings = nullptr;
    if (ui) {
        const bool board = ui->State() == GameSceneState::BoardGame;
        engine::GameObject* screen = board ? ui->settingsScreenBoard.Get() : ui->settingsScreenMenu.Get();
        if (screen && screen->activeInHierarchy()) settings = screen;
    }
    // The topmost open panel closes: the highest canvas, then the last drawn in it.
    std::optional<std::pair<DrawPlace, std::function<void()>>> top;
    auto consider = [&top](DrawPlace place, std::function<void()> close) {
        // The strict comparison keeps the earlier candidate on a tie, so settings, considered
        // first, win over a panel at an equal place.
        if (!top || top->first < place) top.emplace(std::move(place), std::move(close));
    };
    if (settings) consider(DrawPlaceOf(settings), [ui] { ui->ShowSettingsScreen(false, true); });
    for (BackClosable* panel : engine::World::Current().FindObjectsOfType<BackClosable>()) {
        engine::Ref<BackClosable> ref(panel);
        consider(DrawPlaceOf(panel->gameObject()), [ref] {
            if (ref) ref->Close();
        });
    }
    // Runs after the loop, so closing cannot disturb the search, and returns so that one press
    // never both closes and opens.
    if (top) {
        top->second();
        return;
    }
    // These checks block opening only; a panel found above closes even while loading or with the
    // interface hidden.
    if (!ui || ui->isOmnihidden) return;
    if (ui->loadingScreen && ui->loadingScreen->activeInHierarchy()) return;
    const GameSceneState state = ui->State();
    if (state == GameSceneState::MainMenu || state == GameSceneState::BoardGame) ui->ShowSettingsScreen(true, true);
}

}  // namespace gumbrawl
