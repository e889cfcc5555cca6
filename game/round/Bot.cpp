/*
 * Plays whole rounds by faking a mouse. BeforeStep either replays one queued pointer frame or,
 * once the queue is empty and the think interval has passed, lets Think choose the next action.
 * Think asks the end screen, then the menu, then the running round, and stops at the first that
 * claims the turn. A choice does not touch the game directly: PressButton and QueueDrag turn it
 * into pointer frames. Round set-up and end arrive as controller events, which set the flags that
 * the thinking reads.
 */
#include "game/round/Bot.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardController.h"
#include "game/board/MergeCellDroppable.h"
#include "game/board/UnitDraggable.h"
#include "game/board/UnitOnBoard.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/lanes/Lane.h"
#include "game/lanes/UnitBattler.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

namespace {

// The first active, interactable button called `name` under `root`.
engine::Button* FindButton(engine::GameObject* root, const std::string& name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false))
        if (b->gameObject()->name() == name && b->IsInteractable()) return b;
    return nullptr;
}

// Gives null for a missing cell, an empty cell or a draggable that is not a unit, so callers need
// a single test.
UnitOnBoard* UnitIn(const MergeCellDroppable* cell) {
    auto* draggable = cell ? dynamic_cast<UnitDraggable*>(cell->CurrentDraggable()) : nullptr;
    return draggable ? draggable->UnitOnBoard() : nullptr;
}

// Where a press picks a unit standing at `at`: the middle of its body.
constexpr float kBodyHeight = 0.6f;
// Frames of a drag: moving over, holding still while the unit glides under the pointer.
constexpr int kDragMoveFrames = 8;
// A whole drag takes 1 press, 8 moves, 24 holds, 1 release and 12 idle frames, 46 in all, during
// which the bot decides nothing.
constexpr int kDragHoldFrames = 24;
constexpr int kAfterDropFrames = 12;

}  // namespace

Bot::Bot(engine::World& world, Settings settings) : _world(world), _settings(settings), _rng(settings.seed) {
    // Both callbacks capture this and sit in static events that outlive the bot, so the destructor
    // has to remove them.
    _tokens[0] = GameWithBoardController::OnVictoryImmediate.Add([this] { OnGameEnded(true); });
    _tokens[1] = GameWithBoardController::OnDefeatImmediate.Add([this] { OnGameEnded(false); });
}

Bot::~Bot() {
    GameWithBoardController::OnVictoryImmediate.Remove(_tokens[0]);
    GameWithBoardController::OnDefeatImmediate.Remove(_tokens[1]);
    if (auto* round = GameWithBoardController::Instance()) round->OnLevelLoaded.Remove(_tokens[2]);
}

void Bot::BeforeStep() {
    // The round controller may not exist yet when the bot is built, so this hook is retried each
    // frame; a zero token means not hooked yet.
    if (!_tokens[2])
        if (auto* round = GameWithBoardController::Instance())
            _tokens[2] = round->OnLevelLoaded.Add([this] { OnRoundSetUp(); });

    engine::InputState& in = _world.input();
    if (_queueAt < _queue.size()) {
        const PointerFrame& f = _queue[_queueAt++];
        in.mousePosition = f.position;
        in.mouseHeld = f.held;
        in.mouseDown = f.down;
        in.mouseUp = f.up;
        // f refers into the queue, so the clearing waits until its fields have been copied.
        // Starting again at index 0 keeps the vector from growing over a run.
        if (_queueAt == _queue.size()) _queue.clear(), _queueAt = 0;
        return;
    }
    in.mouseHeld = false;
    // At time scale 0 the game clock stands still and the interval would never run out, so the bot
    // then thinks on each frame with an empty queue.
    if (_world.time() < _nextThinkAt && _world.timeScale() > 0.0f) return;
    _nextThinkAt = _world.time() + _settings.thinkInterval;
    Think();
}

// The end screen goes first because it claims every turn while a result is pending, which holds
// back menu presses and board moves.
void Bot::Think() {
    if (Done()) return;
    if (ThinkEndScreen()) return;
    if (ThinkMenu()) return;
    if (_roundRunning) ThinkRound();
}

bool Bot::ThinkMenu() {
    auto* states = GamestateController::Instance();
    auto* ui = GlobalUIManager::Instance();
    if (!states || !ui || states->CurrentGameSceneState() != GameSceneState::MainMenu) return false;
    if (static_cast<int>(_results.size()) >= _settings.rounds) return false;
    // One errand is handled per turn, and Play is pressed only when none is left.
    if (std::optional<BotMenuPress> errand = _menuActions.Next()) {
        Trace(errand->what);
        return PressButton(errand->button);
    }
    return PressButton(FindButton(ui->mainMenuUIGO.Get(), "Play"));
}

bool Bot::ThinkEndScreen() {
    auto* hud = GameWithBoardUI::Instance();
    if (!hud || !_awaitingEndScreen) return false;
    engine::GameObject* screen = _pendingVictory ? hud->victoryScreen.Get() : hud->defeatScreen.Get();
    if (!screen || !screen->activeInHierarchy()) return true;  // the slow-down is still running
    _awaitingEndScreen = false;
    // The round number follows from the results already stored: with two in the list this one
    // becomes 3.
    BotRoundResult result{static_cast<int>(_results.size()) + 1, _pendingLevel, _pendingVictory, _pendingSeconds};
    _results.push_back(result);
    if (onRoundEnded) onRoundEnded(result);
    // After the last round the Menu button is left alone, so the end screen stays up and Done
    // turns true.
    if (static_cast<int>(_results.size()) >= _settings.rounds) {
        _idleAfterLast = true;
        return true;
    }
    PressButton(FindButton(screen, "Menu"));  // between rounds the bot sees to its menu errands
    return true;
}

// Tries one action per turn, in order of preference: merge, feed the mine, buy, send. The camera
// is checked here because ScreenOf uses it unchecked. A full board rules out buying, since the
// controller would only refund the price.
bool Bot::ThinkRound() {
    auto* round = GameWithBoardController::Instance();
    auto* hud = GameWithBoardUI::Instance();
    BoardController* board = round ? round->Board() : nullptr;
    if (!round || !board || !engine::Camera::main()) return false;
    const std::vector<UnitOnBoard*> units = BoardUnits();
    if (TryMerge(units)) return true;
    if (TryFeedMine(units)) return true;
    if (!board->IsFull() && round->Money() >= static_cast<float>(round->UnitBuyCost()) && hud)
        if (PressButton(hud->buyButton ? hud->buyButton->Button() : nullptr)) {
            Trace("buy at " + std::to_string(round->UnitBuyCost()));
            return true;
        }
    return TrySendToLane(units);
}

// Queues five frames at the button's centre: press, release and three idle ones. True means that
// the click was queued, not that it has had an effect. A null button yields false, so a failed
// FindButton can be passed straight in.
bool Bot::PressButton(engine::Button* button) {
    if (!button) return false;
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    if (!rect) return false;
    const glm::vec2 at = rect->screenRect().center();
    _queue.push_back({at, true, true, false});
    _queue.push_back({at, false, false, true});
    for (int i = 0; i < 3; ++i) _queue.push_back({at, false, false, false});
    return true;
}

glm::vec2 Bot::ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Both ends are projected once, when the drag is queued, so a later camera move does not shift the
// path. Only the start is lifted, to hit the unit's body; the end aims at the target position
// itself.
void Bot::QueueDrag(glm::vec3 fromWorld, glm::vec3 toWorld) {
    const glm::vec3 lift(0.0f, kBodyHeight, 0.0f);
    const glm::vec2 from = ScreenOf(fromWorld + lift);
    const glm::vec2 to = ScreenOf(toWorld);
    _queue.push_back({from, true, true, false});
    // Counting from 1 skips the start, already covered by the press, and ends exactly on the
    // target. From x 100 to x 180 the first move lands on 110 and the eighth on 180.
    for (int i = 1; i <= kDragMoveFrames; ++i)
        _queue.push_back({from + (to - from) * (float(i) / float(kDragMoveFrames)), true, false, false});
    for (int i = 0; i < kDragHoldFrames; ++i) _queue.push_back({to, true, false, false});
    _queue.push_back({to, false, false, true});
    for (int i = 0; i < kAfterDropFrames; ++i) _queue.push_back({to, false, false, false});
}

// Collects row by row in a fixed order, which settles ties between equal levels in the methods
// that take this list.
std::vector<UnitOnBoard*> Bot::BoardUnits() const {
    std::vector<UnitOnBoard*> out;
    BoardController* board = BoardController::Instance();
    if (!board) return out;
    for (int y = 0; y < board->_cells.Size().y; ++y)
        for (int x = 0; x < board->_cells.Size().x; ++x)
            if (UnitOnBoard* u = UnitIn(board->_cells(x, y).Get())) out.push_back(u);
    return out;
}

bool Bot::TryMerge(const std::vector<UnitOnBoard*>& units) {
    // The lowest equal pair first: cheap merges free cells soonest.
    UnitOnBoard *bestA = nullptr, *bestB = nullptr;
    // Each pair is tested once. The strict comparison keeps the first pair found among equals: for
    // pairs of level 3, 1 and 1, in that order, the second is taken.
    for (size_t i = 0; i < units.size(); ++i)
        for (size_t j = i + 1; j < units.size(); ++j)
            if (units[i]->IsMergable(units[j]) && (!bestA || units[i]->Level() < bestA->Level()))
                bestA = units[i], bestB = units[j];
    if (!bestA) return false;
    Trace("merge level " + std::to_string(bestA->Level()));
    QueueDrag(bestA->transform()->position(), bestB->transform()->position());
    return true;
}

bool Bot::TryFeedMine(const std::vector<UnitOnBoard*>& units) {
    BoardController* board = BoardController::Instance();
    // Three units are required so that feeding the mine still leaves at least two on the board.
    if (_mineFed || !board || !board->mineCell || units.size() < 3) return false;
    if (_world.time() - _roundStartedAt > _settings.mineUntil) return false;
    // The weakest unit earns its income for the whole round.
    UnitOnBoard* weakest = *std::min_element(units.begin(), units.end(),
                                             [](auto* a, auto* b) { return a->Level() < b->Level(); });
    // Set when the drag is queued, not when the unit arrives, so a drag that misses is not
    // repeated this round.
    _mineFed = true;
    Trace("mine level " + std::to_string(weakest->Level()));
    QueueDrag(weakest->transform()->position(), board->mineCell->transform()->position());
    return true;
}

bool Bot::TrySendToLane(const std::vector<UnitOnBoard*>& units) {
    BoardController* board = BoardController::Instance();
    if (!board || units.empty()) return false;
    // Need of a lane: enemies on it against our own units there.
    int bestLane = -1, bestNeed = 0, enemiesSeen = 0;
    std::vector<int> tieBreak(3);
    // All three draws are made before any lane is looked at, so each pass through here advances
    // the generator equally, whatever the lanes hold.
    for (int i = 0; i < 3; ++i) tieBreak[size_t(i)] = static_cast<int>(_rng() % 3);
    for (int i = 0; i < 3; ++i) {
        Lane* lane = board->lanes[size_t(i)].Get();
        // A lane whose input cell is occupied cannot take a unit now. Its enemies are not counted
        // in enemiesSeen either.
        if (!lane || !lane->inputCell || UnitIn(lane->inputCell.Get())) continue;
        int enemies = 0, friends = 0;
        for (const auto& u : lane->CurrentUnits())
            if (UnitBattler* b = u.Get()) (b->Allegiance() == AllegianceType::ENEMY ? enemies : friends)++;
        enemiesSeen += enemies;
        // Two enemies against one friend give a need of 3; one enemy against two friends gives 0.
        const int need = 2 * enemies - friends;
        // The first usable lane is taken even with a negative need. On equal need the lower draw
        // wins, and on equal draws the earlier lane stays.
        if (bestLane < 0 || need > bestNeed || (need == bestNeed && tieBreak[size_t(i)] < tieBreak[size_t(bestLane)]))
            bestLane = i, bestNeed = need;
    }
    if (bestLane < 0) return false;
    // Being crowded overrides both waiting rules below: with the default of 6 board units, the
    // strongest goes out even if no lane needs it.
    const bool crowded = static_cast<int>(units.size()) >= _settings.sendAtBoardUnits || board->IsFull();
    if (enemiesSeen == 0 && !crowded) return false;
    if (enemiesSeen > 0 && bestNeed <= 0 && !crowded) return false;
    UnitOnBoard* strongest = *std::max_element(units.begin(), units.end(),
                                               [](auto* a, auto* b) { return a->Level() < b->Level(); });
    Trace("send level " + std::to_string(strongest->Level()) + " to lane " + std::to_string(bestLane) + " need " +
          std::to_string(bestNeed));
    // The input cell needs no new check, because a lane becomes bestLane only after passing the
    // test in the loop.
    QueueDrag(strongest->transform()->position(), board->lanes[size_t(bestLane)]->inputCell->transform()->position());
    return true;
}

void Bot::Trace(const std::string& what) const {
    if (!trace) return;
    auto* round = GameWithBoardController::Instance();
    char head[96];
    std::snprintf(head, sizeof head, "%7.2f money %d health %d/%d ", _world.time() - _roundStartedAt,
                  round ? int(round->Money()) : 0, round ? round->PlayerHealth() : 0, round ? round->EnemyHealth() : 0);
    trace(head + what);
}

void Bot::OnRoundSetUp() {
    _roundRunning = true;
    _mineFed = false;
    _roundStartedAt = _world.time();
}

// Only the first end event after a set-up counts. The result is not stored yet; ThinkEndScreen
// does that once the screen is showing.
void Bot::OnGameEnded(bool victory) {
    if (!_roundRunning) return;
    _roundRunning = false;
    // Let go of whatever was held.
    const glm::vec2 at = _world.input().mousePosition;
    // Replaces the rest of any drag with a single release at the current pointer position.
    _queue.assign({PointerFrame{at, false, false, true}});
    _queueAt = 0;
    _awaitingEndScreen = true;
    _pendingVictory = victory;
    _pendingSeconds = _world.time() - _roundStartedAt;
    auto* levels = LevelManager::Instance();
    // Turns the zero-based level into a one-based number: 4 becomes 5, and a missing manager gives
    // 0.
    _pendingLevel = (levels ? levels->CurrentLevelInt() : -1) + 1;
}

}  // namespace gumbrawl
