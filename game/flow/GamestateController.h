#pragma once
// Owns the current scene state and tears a state down when it is left.
// Lives in the boot scene for the whole run; reached through Instance().
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/core/GameSceneState.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class GamestateController : public MonoPseudoSingleton<GamestateController> {
public:
    GameSceneState CurrentGameSceneState() const { return _currentGameSceneState; }
    // Same state: nothing happens. Else the old state is cleared, the new one
    // stored, and the UI roots follow it.
    void SetGameState(GameSceneState state);
    // Tears down what `state` left behind (the board game ends its level).
    void ClearState(GameSceneState state);
    // Fire-and-forget return to the main menu; failures reach the engine log.
    void GoToMainMenu();

    // Raised after every change of state (the simulator prints it).
    engine::Event<GameSceneState> OnStateChanged;

private:
    engine::Task<> GoToMainMenuAsync();
    GameSceneState _currentGameSceneState = GameSceneState::Invalid;
};

}  // namespace gumbrawl
