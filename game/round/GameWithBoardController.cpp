// The round controller's own file: its properties, start-up and teardown,
// and the economy of a round (set-up, income, the mine, buying). Its HUD
// binding, materials, camera hooks, waves, siege and round end have files
// of their own beside this one.
#include "game/round/GameWithBoardController.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflection/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/RoundControllerLinks.h"
#include "game/round/board/UnitGenerator.h"

namespace gumbrawl {

namespace {
// Cuts toward zero on both sides: 12.9 becomes 12 and -12.9 becomes -12.
int32_t Truncated(float value) { return static_cast<int32_t>(std::trunc(value)); }
}  // namespace

// ---- properties

void GameWithBoardController::SetMoney(float value) {
    // Sent before the new balance is stored, so a listener that reads Money() here still gets the
    // old one. The change is truncated on its own: going from 10.6 to 11.2 reports 0 although the
    // shown balance moves from 10 to 11.
    if (!OnMoneyChangedDelta.Empty()) OnMoneyChangedDelta.Invoke(Truncated(value - _money));
    _money = value;
    OnMoneyChanged.Invoke(Truncated(value));
}

void GameWithBoardController::SetIncome(int32_t value) {
    _income = value;
    OnIncomeChanged.Invoke(value);
}

void GameWithBoardController::SetUnitBuyCost(int32_t value) {
    unitBuyCost = value;
    OnUnitBuyCostChanged.Invoke(value);
}

void GameWithBoardController::SetPlayerHealth(int32_t value) {
    playerHealth = value;
    OnPlayerHealthChanged.Invoke(value, playerHealthMax);
}

void GameWithBoardController::SetEnemyHealth(int32_t value) {
    enemyHealth = value;
    OnEnemyHealthChanged.Invoke(value, enemyHealthMax);
}

void GameWithBoardController::SetHud(GameWithBoardUI* hud) { ui = hud; }

void GameWithBoardController::SetUnitMaterials(const std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes>& slots,
                                               MaterialId enemy, MaterialId neutral) {
    unitMats = slots;
    enemyMat = std::move(enemy);
    neutralMat = std::move(neutral);
}

BoardController* GameWithBoardController::Board() {
    // Looked up again whenever the reference is empty, so a board that appears later is still
    // found; callers must handle null until then.
    if (!_board) _board = BoardController::Instance();
    return _board.Get();
}

// ---- start-up

void GameWithBoardController::SingletonAwake() { RoundControllerLinks::Install(); }

void GameWithBoardController::Start() { Init(); }

void GameWithBoardController::Init() {
    // Start and LoadLevel both call this and either may come first; the guard keeps a second
    // income timer from being built.
    if (_isInited) return;
    _isInited = true;
    InitUI();
    SetIncomeProgressValue(0.0f);
    // One pass fills the progress bar over incomeTicktime and then pays, and it repeats without
    // end. It is left paused here, so nothing is paid until SetIncomeActive(true).
    incomeSeq = engine::NewSequence();
    incomeSeq.Append(engine::TweenValue(this, 0.0f, 1.0f, GlobalConsts::incomeTicktime, [this](float v) {
                         SetIncomeProgressValue(v);
                     }).SetEase(engine::Ease::Linear));
    incomeSeq.AppendCallback([this] { TickIncome(); });
    incomeSeq.SetLoops(-1);
    incomeSeq.Pause();
    BindDragHooks();
}

void GameWithBoardController::SingletonOnDestroy() {
    UnbindDragHooks();
    // The timer's callbacks hold a bare pointer to this controller, so it must not outlive it.
    incomeSeq.Kill();
    StopSpawns();
    _slowMotionTimer.Kill();
    _endSequence.Kill();
}

// ---- set-up and economy

void GameWithBoardController::LoadLevel(const LevelData& level) {
    Init();
    // Collected in a local list, so a throw below leaves the previous lineup, healths and money as
    // they were.
    std::vector<UnitDataRef> units;
    const UnitDatabase& database = BlorbCollectionController::Database();
    const auto& lineup = MetaResourcesController::ClassesInSlots();
    for (size_t slot = 0; slot < lineup.size(); ++slot) {
        const UnitClass unitClass = lineup[slot];
        const UnitMetadata* meta = database.Find(unitClass);
        const CardProgressData* progress = MetaResourcesController::CardProgress().Find(unitClass);
        if (!meta || !progress)
            throw std::logic_error("GameWithBoardController: lineup slot " + std::to_string(slot) +
                                   " holds a class without catalogue entry or card progress");
        // The card level is a zero-based index: with three card levels, 0 to 2 are valid. The
        // negative test comes first because the cast would turn -1 into a huge number.
        if (progress->level < 0 || static_cast<size_t>(progress->level) >= meta->CardLevels().size())
            throw std::logic_error("GameWithBoardController: card level " + std::to_string(progress->level) +
                                   " of lineup slot " + std::to_string(slot) + " is past its card levels");
        units.push_back(meta->CardLevels()[static_cast<size_t>(progress->level)]);
    }
    availableUnits = std::move(units);
    if (UnitGenerator* generator = UnitGenerator::Instance())
        generator->ReserveRoundUnits({lineup.begin(), lineup.end()});
    BindDragHooks();  // the level's setting scene brought its own handler

    BoardController* board = Board();
    if (board) board->WipeTheBoard();
    isInevitableVictory = false;
    isWallDamageForbidden = false;
    expectedDamagesToEnemy.clear();
    expectedDamagesToEnemy.reserve(16);  // a round's announced blows: the first allocates nothing
    // A finish still pending from the last round must not fire into this one.
    _slowMotionTimer.Kill();
    _endSequence.Kill();

    // The maximum is set before the health because the setter sends both to its listeners; the
    // other way round they would get the old maximum.
    playerHealthMax = level.playerMaxHealth;
    SetPlayerHealth(level.playerMaxHealth);
    enemyHealthMax = level.enemyMaxHealth;
    SetEnemyHealth(level.enemyMaxHealth);
    if (board) board->SetBoardUnits(level.StartingUnits());
    SetEnemySpawns(level.enemySpawns);
    SetMoney(static_cast<float>(level.startingMoney));
    incomePassiveFromLevel = level.passiveIncome;
    // Must come before SetIncome below, or the last round's mine share would be paid in this one.
    incomeFormUnitInMine = 0;
    SetUnitBuyCost(GlobalConsts::buyUnitCostStart);
    SetIncome(incomePassiveFromLevel + incomeFormUnitInMine);
    SetIncomeActive(true);
    if (GameWithBoardUI* hud = ui.Get()) hud->Show(true, false);
    // Sets normal speed whatever scale the last round left behind.
    engine::Time::SetTimeScale(1.0f);
    OnLevelLoaded.Invoke();
}

void GameWithBoardController::SetIncomeActive(bool state) {
    if (state) {
        // Activation starts a whole new interval, so progress made before a pause is dropped and
        // not resumed.
        incomeSeq.Rewind();
        SetIncomeProgressValue(0.0f);
        incomeSeq.Play();
    } else {
        incomeSeq.Pause();
    }
    if (BoardController* board = Board()) board->SetMineWorking(state);
}

void GameWithBoardController::TickIncome() { SetMoney(_money + static_cast<float>(_income)); }

void GameWithBoardController::RecalculateIncome() { SetIncome(incomePassiveFromLevel + incomeFormUnitInMine); }

// Adds to the mine's share and does not replace it: drops worth 2 and then 3 give 5 on top of the
// passive income.
void GameWithBoardController::MineUnitChanged(int newUnitIncome) {
    incomeFormUnitInMine += newUnitIncome;
    RecalculateIncome();
}

// The price grows by a fixed step, so after n buys it is the starting cost plus n times the
// increase.
void GameWithBoardController::RecalclateUnitCost() {
    SetUnitBuyCost(unitBuyCost + GlobalConsts::buyUnitCostIncreasePerBuy);
}

bool GameWithBoardController::TryBuyRandomUnit() {
    if (availableUnits.empty()) return false;
    if (_money < static_cast<float>(unitBuyCost)) return false;
    // Paid before the unit is placed, so on a full board money listeners see two changes, the
    // payment and the refund. The price rises only after a successful placement.
    SetMoney(_money - static_cast<float>(unitBuyCost));
    const int pick = engine::Random::Range(0, static_cast<int>(availableUnits.size()));
    BoardController* board = Board();
    if (board && board->TrySpawnOnBoard(availableUnits[static_cast<size_t>(pick)])) {
        RecalclateUnitCost();
        return true;
    }
    SetMoney(_money + static_cast<float>(unitBuyCost));  // full board: refund in full
    return false;
}

bool GameWithBoardController::TrySpendMoney(int ammount) {
    // An exact balance is enough: spending 50 of 50 succeeds and leaves 0. On refusal nothing
    // changes and no event is raised.
    if (_money < static_cast<float>(ammount)) return false;
    SetMoney(_money - static_cast<float>(ammount));
    return true;
}

}  // namespace gumbrawl

namespace gumbrawl {
namespace {

// The developer inspector's view of the round: money, income, price and healths.
void DescribeGameWithBoardController(GameWithBoardController& c, engine::FieldList& out) {
    // Edits go through the property setters, so the HUD and other listeners are notified as in
    // play. The two maxima are given a getter only.
    out.Float(
           "money", [&c] { return c.Money(); }, [&c](float v) { c.SetMoney(v); })
        .Int(
            "income", [&c] { return int(c.Income()); }, [&c](int v) { c.SetIncome(v); })
        .Int(
            "unitBuyCost", [&c] { return int(c.UnitBuyCost()); }, [&c](int v) { c.SetUnitBuyCost(v); })
        .Int(
            "playerHealth", [&c] { return int(c.PlayerHealth()); }, [&c](int v) { c.SetPlayerHealth(v); })
        .Int("playerHealthMax", [&c] { return int(c.PlayerHealthMax()); })
        .Int(
            "enemyHealth", [&c] { return int(c.EnemyHealth()); }, [&c](int v) { c.SetEnemyHealth(v); })
        .Int("enemyHealthMax", [&c] { return int(c.EnemyHealthMax()); });
}
REFLECT_COMPONENT(GameWithBoardController, DescribeGameWithBoardController);

}  // namespace
}  // namespace gumbrawl
