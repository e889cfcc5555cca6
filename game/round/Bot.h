#pragma once
// A headless player for balancing runs and flow tests. Before each frame it
// writes the pointer into the world's input exactly as a mouse would: it
// presses the main menu's Play button and the HUD's buy button at their
// screen rectangles, and drags board units between the screen points of their
// cells to merge them, to feed the mine early and to send them to the lane
// that needs them most. Deterministic for a given seed; owned by its caller.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/round/BotMenuActions.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace gumbrawl {

class MergeCellDroppable;
class UnitOnBoard;

struct BotRoundResult {
    int round = 0;        // 1-based
    int level = 0;        // 1-based level number
    bool victory = false;
    double gameSeconds = 0;  // scaled game time from the round's set-up to its end
};

class Bot {
public:
    struct Settings {
        uint64_t seed = 1;
        int rounds = 1;
        float thinkInterval = 0.2f;   // game seconds between two decisions
        float mineUntil = 30.0f;      // the mine is fed during this many seconds of a round
        int sendAtBoardUnits = 6;     // board units kept before sending without enemies in sight
    };

    Bot(engine::World& world, Settings settings);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Writes this frame's pointer input; call before each World::Step.
    void BeforeStep();
    // All asked rounds have ended and the last end screen is up.
    bool Done() const { return static_cast<int>(_results.size()) >= _settings.rounds && _idleAfterLast; }
    const std::vector<BotRoundResult>& Results() const { return _results; }
    // Called once per finished round, after its end screen is shown.
    std::function<void(const BotRoundResult&)> onRoundEnded;
    // Each decision in words (for watching a run), when set.
    std::function<void(const std::string&)> trace;

private:
    struct PointerFrame {
        glm::vec2 position;
        bool held;
        bool down;
        bool up;
    };

    void Think();
    bool ThinkMenu();
    bool ThinkEndScreen();
    bool ThinkRound();
    bool PressButton(engine::Button* button);
    void QueueDrag(glm::vec3 fromWorld, glm::vec3 toWorld);
    glm::vec2 ScreenOf(glm::vec3 world) const;
    std::vector<UnitOnBoard*> BoardUnits() const;
    bool TryMerge(const std::vector<UnitOnBoard*>& units);
    bool TryFeedMine(const std::vector<UnitOnBoard*>& units);
    bool TrySendToLane(const std::vector<UnitOnBoard*>& units);
    void Trace(const std::string& what) const;
    void OnRoundSetUp();
    void OnGameEnded(bool victory);

    engine::World& _world;
    Settings _settings;
    std::mt19937_64 _rng;
    std::vector<PointerFrame> _queue;  // pointer frames still to play, front first
    size_t _queueAt = 0;
    double _nextThinkAt = 0;
    double _roundStartedAt = 0;
    bool _roundRunning = false;
    bool _mineFed = false;
    bool _awaitingEndScreen = false;
    bool _idleAfterLast = false;
    int _pendingLevel = 0;
    bool _pendingVictory = false;
    double _pendingSeconds = 0;
    std::vector<BotRoundResult> _results;
    BotMenuActions _menuActions;
    uint64_t _tokens[3] = {0, 0, 0};
};

}  // namespace gumbrawl
