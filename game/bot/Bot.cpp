/*
 * Turns decisions into queued pointer frames and keeps the record of each round. BeforeStep hands
 * out one queued frame per world step, and only with the queue empty may Think run, which tries
 * the end screen, then the main menu, then the running round. Game events drive the record:
 * OnRoundSetUp resets _pending, the lane watchers and CountMineFeeds keep tallies during play, and
 * OnGameEnded fills in the rest. ThinkEndScreen then files _pending in _results once the end
 * screen is visible, so the set-up event has to come before the end event for a round to count.
 */
#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotEquipErrand.h"
#include "game/core/SaveController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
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

int ChestsInSlots() {
    auto* saves = SaveController::Instance();
    if (!saves) return 0;
    const auto& chests = saves->Save().chests;
    return static_cast<int>(std::count_if(chests.begin(), chests.end(), [](const auto& c) { return c.has_value(); }));
}

// Null for a null cell, an empty one, or one holding another kind of draggable, so callers need a
// single check.
UnitOnBoard* UnitIn(const MergeCellDroppable* cell) {
    auto* draggable = cell ? dynamic_cast<UnitDraggable*>(cell->CurrentDraggable()) : nullptr;
    return draggable ? draggable->UnitOnBoard() : nullptr;
}

// Where a press picks a unit standing at `at`: the middle of its body.
constexpr float kBodyHeight = 0.6f;
// Phases of a drag in seconds (a hand's pace, whatever the frame rate): moving
// over, holding still while the unit glides under the pointer, resting after.
constexpr float kDragMoveSeconds = 8.0f / 60.0f;
// QueueDrag turns these into frames: at 60 frames a second the move, hold and rest are 8, 24 and
// 12 frames, at 30 they are 4, 12 and 6.
constexpr float kDragHoldSeconds = 24.0f / 60.0f;
constexpr float kAfterDropSeconds = 12.0f / 60.0f;

}  // namespace

const char* ToString(BotSkill skill) { return skill == BotSkill::Novice ? "novice" : "good"; }

Bot::Bot(engine::World& world, Settings settings) : _world(world), _settings(settings), _rng(settings.seed) {
    // The equip errand goes in second place, so the errand list must already hold at least one
    // entry here.
    if (!_settings.menuErrands) _menuActions.errands.clear();
    else if (_settings.equipErrand) _menuActions.errands.insert(_menuActions.errands.begin() + 1, BotEquipErrand());
    // These two events are static, so they can be subscribed before any round exists.
    // OnLevelLoaded belongs to a controller instance and waits for BeforeStep.
    _tokens[0] = GameWithBoardController::OnVictoryImmediate.Add([this] { OnGameEnded(true); });
    _tokens[1] = GameWithBoardController::OnDefeatImmediate.Add([this] { OnGameEnded(false); });
}

// The handlers capture this, so each one still reachable must be removed before the bot goes. A
// lane that is already gone gives a null Ref and is skipped.
Bot::~Bot() {
    GameWithBoardController::OnVictoryImmediate.Remove(_tokens[0]);
    GameWithBoardController::OnDefeatImmediate.Remove(_tokens[1]);
    if (auto* round = GameWithBoardController::Instance()) round->OnLevelLoaded.Remove(_tokens[2]);
    for (auto& [lane, token] : _laneWatch)
        if (Lane* l = lane.Get()) l->OnUnitAppears.Remove(token);
}

void Bot::BeforeStep() {
    // Token 0 means not subscribed yet; this is tried every frame until the round controller
    // exists.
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
        // The last frame is still played in this step; the next call finds the queue empty and may
        // think again.
        if (_queueAt == _queue.size()) _queue.clear(), _queueAt = 0;
        return;
    }
    in.mouseHeld = false;
    // World time stands still at time scale 0, so waiting for _nextThinkAt would never end. While
    // paused the bot therefore thinks on every frame with an empty queue.
    if (_world.time() < _nextThinkAt && _world.timeScale() > 0.0f) return;
    _nextThinkAt = _world.time() + _settings.thinkInterval;
    Think();
}

void Bot::Think() {
    if (Done()) return;
    // A true result means this decision is used up. The end screen goes first so that nothing else
    // is pressed while a finished round waits to be filed.
    if (ThinkEndScreen()) return;
    if (ThinkMenu()) return;
    if (_roundRunning) ThinkRound();
}

bool Bot::ThinkMenu() {
    auto* states = GamestateController::Instance();
    auto* ui = GlobalUIManager::Instance();
    if (!states || !ui || states->CurrentGameSceneState() != GameSceneState::MainMenu) return false;
    if (static_cast<int>(_results.size()) >= _settings.rounds) return false;
    if (std::optional<BotMenuPress> errand = _menuActions.Next()) {
        Trace(errand->what);
        if (errand->sceneAt) return PressAt(ScreenOf(*errand->sceneAt));
        return PressButton(errand->button);
    }
    if (startFromMenu) {
        // The callback runs once per round start: the flag holds through later decisions in the
        // menu until OnRoundSetUp clears it.
        if (!_startAsked) _startAsked = true, startFromMenu();
        return true;
    }
    return PressButton(FindButton(ui->mainMenuUIGO.Get(), "Play"));
}

bool Bot::ThinkEndScreen() {
    auto* hud = GameWithBoardUI::Instance();
    if (!hud || !_awaitingEndScreen) return false;
    engine::GameObject* screen = _pending.victory ? hud->victoryScreen.Get() : hud->defeatScreen.Get();
    if (!screen || !screen->activeInHierarchy()) return true;  // the slow-down is still running
    // Cleared before filing, so a round enters _results only once however long its screen stays
    // up.
    _awaitingEndScreen = false;
    _pending.round = static_cast<int>(_results.size()) + 1;
    _chestsAfterLastRound = ChestsInSlots();  // the victory's chest is in by now
    _results.push_back(_pending);
    if (onRoundEnded) onRoundEnded(_pending);
    if (static_cast<int>(_results.size()) >= _settings.rounds) {
        _idleAfterLast = true;
        return true;
    }
    if (startNextRound) startNextRound();
    else PressButton(FindButton(screen, "Menu"));  // between rounds the bot sees to its menu errands
    return true;
}

bool Bot::ThinkRound() {
    auto* round = GameWithBoardController::Instance();
    BoardController* board = round ? round->Board() : nullptr;
    // ScreenOf uses the main camera without a check, so no round decision may run without one.
    if (!round || !board || !engine::Camera::main()) return false;
    CountMineFeeds();
    const std::vector<UnitOnBoard*> units = BoardUnits();
    return _settings.skill == BotSkill::Novice ? ThinkRoundNovice(units) : ThinkRoundGood(units);
}

bool Bot::PressButton(engine::Button* button) {
    if (!button) return false;
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    return rect && PressAt(rect->screenRect().center());
}

// Always true, so callers can return it as their own result. Down and up lie in separate frames,
// and the five queued frames play out before the next decision.
bool Bot::PressAt(glm::vec2 at) {
    _queue.push_back({at, true, true, false});
    _queue.push_back({at, false, false, true});
    for (int i = 0; i < 3; ++i) _queue.push_back({at, false, false, false});
    return true;
}

glm::vec2 Bot::ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Bot::QueueDrag(glm::vec3 fromWorld, glm::vec3 toWorld) {
    const glm::vec3 lift(0.0f, kBodyHeight, 0.0f);
    const glm::vec2 from = ScreenOf(fromWorld + lift);
    const glm::vec2 to = ScreenOf(toWorld);
    // Unscaled time keeps the drag at a hand's pace when the game is slowed or sped up; before the
    // first measured frame 1/60 stands in.
    const float dt = _world.unscaledDeltaTime() > 0.0f ? _world.unscaledDeltaTime() : 1.0f / 60.0f;
    // At least one frame per phase, so a very long step can't drop the move or the hold.
    auto frames = [dt](float seconds) { return std::max(1, static_cast<int>(std::lround(seconds / dt))); };
    const int move = frames(kDragMoveSeconds);
    _queue.push_back({from, true, true, false});
    for (int i = 1; i <= move; ++i)
        _queue.push_back({from + (to - from) * (float(i) / float(move)), true, false, false});
    for (int i = 0, n = frames(kDragHoldSeconds); i < n; ++i) _queue.push_back({to, true, false, false});
    _queue.push_back({to, false, false, true});
    for (int i = 0, n = frames(kAfterDropSeconds); i < n; ++i) _queue.push_back({to, false, false, false});
}

std::vector<UnitOnBoard*> Bot::BoardUnits() const {
    std::vector<UnitOnBoard*> out;
    BoardController* board = BoardController::Instance();
    if (!board) return out;
    // Row by row in a fixed order, so equal boards give equal lists and a seeded run stays
    // repeatable.
    for (int y = 0; y < board->_cells.Size().y; ++y)
        for (int x = 0; x < board->_cells.Size().x; ++x)
            if (UnitOnBoard* u = UnitIn(board->_cells(x, y).Get())) out.push_back(u);
    return out;
}

double Bot::RoundTime() const { return _world.time() - _roundStartedAt; }

void Bot::Trace(const std::string& what) const {
    if (!trace) return;
    auto* round = GameWithBoardController::Instance();
    char head[96];
    std::snprintf(head, sizeof head, "%7.2f money %d health %d/%d ", RoundTime(), round ? int(round->Money()) : 0,
                  round ? round->PlayerHealth() : 0, round ? round->EnemyHealth() : 0);
    trace(head + what);
}

// Every player unit that appears on a lane was sent from the board.
void Bot::WatchLanes() {
    // Old subscriptions go first; otherwise a lane that lasts into the next round would count each
    // sent unit twice.
    for (auto& [lane, token] : _laneWatch)
        if (Lane* l = lane.Get()) l->OnUnitAppears.Remove(token);
    _laneWatch.clear();
    BoardController* board = BoardController::Instance();
    if (!board) return;
    for (const auto& ref : board->lanes)
        if (Lane* lane = ref.Get())
            _laneWatch.emplace_back(ref, lane->OnUnitAppears.Add([this](UnitBattler* unit) {
                if (_roundRunning && unit && unit->Allegiance() == AllegianceType::PLAYER) ++_pending.sent;
            }));
}

void Bot::CountMineFeeds() {
    auto* round = GameWithBoardController::Instance();
    if (!round) return;
    // A feed shows only as a rise in income since the last look, and any rise counts as one: from
    // 0 to 3 is one feed, not three.
    if (round->IncomeFormUnitInMine() > _mineIncomeSeen) ++_mineFeeds;
    _mineIncomeSeen = round->IncomeFormUnitInMine();
}

void Bot::OnRoundSetUp() {
    _roundRunning = true;
    _mineFed = false;
    _roundStartedAt = _world.time();
    // Must come before the lines that fill in the new round's starting values, which it would
    // otherwise wipe.
    _pending = {};
    _startAsked = false;
    _pending.winComboAtStart = WinComboAdjuster::WinCombo();
    ReadLifetime();
    _startingUnits = static_cast<int>(BoardUnits().size());
    _mineIncomeSeen = 0;
    _mineFeeds = 0;
    WatchLanes();
}

// The profile as the round starts: card levels, gold, and the chests opened
// (the slots emptied) since the last round's end.
void Bot::ReadLifetime() {
    auto* saves = SaveController::Instance();
    if (!saves) return;
    const SaveGame& save = saves->Save();
    // -1 means no unlocked card seen yet. Unlocked levels 3, 1 and 2 give 1; with none unlocked
    // the result is clamped to 0.
    int lowest = -1;
    for (const auto& [unitClass, progress] : save.cardProgresses)
        if (progress.isUnlocked && (lowest < 0 || progress.level < lowest)) lowest = progress.level;
    _pending.cardLevelAtStart = std::max(0, lowest);
    int sum = 0, count = 0;
    for (UnitClass unitClass : save.classesInSlots)
        if (const CardProgressData* progress = save.cardProgresses.Find(unitClass)) sum += progress->level, ++count;
    _pending.cardLevelMean = count ? double(sum) / count : 0.0;
    _pending.goldAtStart = save.gold;
    // Three chests after the last round and one now means two opened. Before the first round the
    // stored count is 0, so the clamp gives 0.
    _pending.chestsOpenedBefore = std::max(0, _chestsAfterLastRound - ChestsInSlots());
}

void Bot::OnGameEnded(bool victory) {
    // Ignores an end event with no round running, such as a second one for the same round.
    if (!_roundRunning) return;
    _roundRunning = false;
    // Let go of whatever was held.
    const glm::vec2 at = _world.input().mousePosition;
    // Replaces the whole queue, so the rest of an unfinished drag isn't played after the round is
    // over.
    _queue.assign({PointerFrame{at, false, false, true}});
    _queueAt = 0;
    _awaitingEndScreen = true;
    auto* levels = LevelManager::Instance();
    auto* round = GameWithBoardController::Instance();
    // Picks up a feed made since the last decision; the merge count below depends on it.
    CountMineFeeds();
    _pending.victory = victory;
    _pending.chestLost = victory && ChestsInSlots() == SaveGame::chestSlotsCount;  // no slot for the prize
    _pending.gameSeconds = RoundTime();
    _pending.level = (levels ? levels->CurrentLevelInt() : -1) + 1;
    if (round) {
        _pending.playerHealthLeft = round->PlayerHealth();
        _pending.enemyHealthLeft = round->EnemyHealth();
        // Purchases are read from the price, which works as long as each one raises the cost by
        // exactly one.
        _pending.unitsBought = round->UnitBuyCost() - GlobalConsts::buyUnitCostStart;
        _pending.mineIncome = round->IncomeFormUnitInMine();
    }
    // Every placed unit is on the board, on a lane, in the mine or went into a merge.
    const int onBoard = static_cast<int>(BoardUnits().size());
    // Each merge leaves one unit fewer, so the units not accounted for are the merges: 2 at the
    // start plus 10 bought, less 3 on the board, 4 sent and 1 fed, gives 4.
    _pending.merges = std::max(0, _startingUnits + _pending.unitsBought - onBoard - _pending.sent - _mineFeeds);
}

}  // namespace gumbrawl
