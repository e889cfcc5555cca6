#pragma once
// A headless player for balancing runs and flow tests. Before each frame it
// writes the pointer into the world's input exactly as a mouse would: it
// presses the main menu's Play button and the HUD's buy button at their
// screen rectangles, and drags board units between the screen points of their
// cells to merge them, to feed the mine and to send them to the lanes. Two
// skills: a novice that sends whatever it has where it sees enemies, and a
// good player that prices the lanes, holds units to merge and invests in the
// mine while it pays back. Deterministic for a given seed; owned by its caller.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/GameEntry.h"
#include "game/bot/BotMenuActions.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace gumbrawl {

class Lane;
class MergeCellDroppable;
class UnitOnBoard;

class Bot {
public:
    struct Settings {
        uint64_t seed = 1;
        int rounds = 1;
        BotSkill skill = BotSkill::Good;
        float thinkInterval = 0.2f;  // game seconds between two decisions
        // Novice only: the mine is fed once during this many seconds of a round,
        // and units are sent without enemies in sight once this many stand on the board.
        float mineUntil = 30.0f;
        int sendAtBoardUnits = 6;
        // Chests and card upgrades in the main menu between rounds.
        bool menuErrands = true;
        // With the menu errands: once, a class equipped into the first lineup slot.
        bool equipErrand = false;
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
    // When set, starts the next round itself instead of going back to the main menu.
    std::function<void()> startNextRound;
    // When set, the main menu starts the next round through it instead of Play
    // (once the errands are done).
    std::function<void()> startFromMenu;
    // Each decision in words (for watching a run), when set.
    std::function<void(const std::string&)> trace;

    // The round as the bot reads it each decision (BotTactics.cpp).
    struct LaneView;

private:
    struct PointerFrame {
        glm::vec2 position;
        bool held;
        bool down;
        bool up;
    };

    void Think();
    // The main menu between rounds: the menu errands, then Play.
    bool ThinkMenu();
    bool ThinkEndScreen();
    bool ThinkRound();
    bool PressButton(engine::Button* button);
    bool PressAt(glm::vec2 screen);  // a tap: down, up, then three still frames
    void QueueDrag(glm::vec3 fromWorld, glm::vec3 toWorld);
    glm::vec2 ScreenOf(glm::vec3 world) const;
    std::vector<UnitOnBoard*> BoardUnits() const;
    void Trace(const std::string& what) const;
    void OnRoundSetUp();
    void OnGameEnded(bool victory);
    void WatchLanes();
    void CountMineFeeds();
    void ReadLifetime();

    // Round decisions (BotTactics.cpp).
    bool ThinkRoundNovice(const std::vector<UnitOnBoard*>& units);
    bool ThinkRoundGood(const std::vector<UnitOnBoard*>& units);
    bool TryMerge(const std::vector<UnitOnBoard*>& units);
    bool TryBuy();
    bool TryFeedMineNovice(const std::vector<UnitOnBoard*>& units);
    bool TrySendToLaneNovice(const std::vector<UnitOnBoard*>& units);
    bool SendTo(UnitOnBoard* unit, int lane, const std::string& why);
    bool FeedMine(UnitOnBoard* unit, const std::string& why);
    double RoundTime() const;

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
    bool _startAsked = false;
    int _chestsAfterLastRound = 0;
    BotRoundResult _pending;
    int _startingUnits = 0;
    int _mineIncomeSeen = 0;
    int _mineFeeds = 0;
    std::vector<BotRoundResult> _results;
    std::vector<std::pair<engine::Ref<Lane>, uint64_t>> _laneWatch;  // OnUnitAppears tokens
    BotMenuActions _menuActions;
    uint64_t _tokens[3] = {0, 0, 0};
};

}  // namespace gumbrawl
