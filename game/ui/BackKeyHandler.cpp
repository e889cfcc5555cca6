/*
 * Ranks the open panels by canvas sort order on a back press and runs the close action of the
 * winner. Settings and BackClosable panels compete through one lambda that keeps only the best
 * candidate so far. Opening the settings is considered only when there was no candidate at all.
 */
#include "game/ui/BackKeyHandler.h"

#include <climits>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BackClosable.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

namespace {

int SortOrderOf(engine::GameObject* panel) {
    const auto* canvas = panel->GetComponentInParent<engine::Canvas>();
    // A panel with no canvas above it ranks lowest, yet still closes when it is the only
    // candidate.
    return canvas ? canvas->sortOrder : INT_MIN;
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
    // The topmost open panel closes: the highest canvas, the settings screen on a tie.
    std::optional<std::pair<int, std::function<void()>>> top;
    auto consider = [&top](int order, std::function<void()> close) {
        // Strictly greater, so the first one offered wins a tie: with orders 10, 10 and 20 the
        // second is ignored and the third replaces the first.
        if (!top || order > top->first) top.emplace(order, std::move(close));
    };
    if (settings) consider(SortOrderOf(settings), [ui] { ui->ShowSettingsScreen(false, true); });
    for (BackClosable* panel : engine::World::Current().FindObjectsOfType<BackClosable>()) {
        engine::Ref<BackClosable> ref(panel);
        consider(SortOrderOf(panel->gameObject()), [ref] {
            if (ref) ref->Close();
        });
    }
    if (top) {
        // Runs after the loop, so closing a panel cannot disturb the search.
        top->second();
        return;
    }
    if (!ui || ui->isOmnihidden) return;
    if (ui->loadingScreen && ui->loadingScreen->activeInHierarchy()) return;
    const GameSceneState state = ui->State();
    if (state == GameSceneState::MainMenu || state == GameSceneState::BoardGame) ui->ShowSettingsScreen(true, true);
}

}  // namespace gumbrawl
