#include "game/round/GameWithBoardController.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflection/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/ManagerCrutch.h"
#include "game/core/MetaResourcesController.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/BoardController.h"
#include "game/round/board/UnitGenerator.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

namespace {
int32_t Truncated(float value) { return static_cast<int32_t>(std::trunc(value)); }
}  // namespace

// ---- properties

void GameWithBoardController::SetMoney(float value) {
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

BoardController* GameWithBoardController::Board() {
    if (!_board) _board = BoardController::Instance();
    return _board.Get();
}

// ---- start-up

void GameWithBoardController::Start() { Init(); }

void GameWithBoardController::Init() {
    if (_isInited) return;
    _isInited = true;
    InitUI();
    SetIncomeProgressValue(0.0f);
    incomeSeq = engine::NewSequence();
    incomeSeq.Append(engine::TweenValue(this, 0.0f, 1.0f, GlobalConsts::incomeTicktime, [this](float v) {
                         SetIncomeProgressValue(v);
                     }).SetEase(engine::Ease::Linear));
    incomeSeq.AppendCallback([this] { TickIncome(); });
    incomeSeq.SetLoops(-1);
    incomeSeq.Pause();
    BindDragHooks();
}

void GameWithBoardController::InitUI() {
    GameWithBoardUI* hud = ui.Get();
    if (!hud) return;
    hud->Init();
    RefreshUI();
    OnMoneyChanged.Add(this, &GameWithBoardController::CalibrateCanAfford);
    OnMoneyChangedDelta.Add(hud, &GameWithBoardUI::ShowMoneyAddition);
    OnUnitBuyCostChanged.Add(this, &GameWithBoardController::CalibrateCanAfford);
}

void GameWithBoardController::RefreshUI() {
    GameWithBoardUI* hud = ui.Get();
    if (!hud) return;
    hud->SetBuyCost(unitBuyCost);
    hud->SetIncome(_income);
    hud->SetMoney(Truncated(_money));
    CalibrateCanAfford(0);
    hud->SetHealthPlayer(playerHealth, playerHealthMax);
    hud->SetHealthEnemy(enemyHealth, enemyHealthMax);
}

float GameWithBoardController::IncomeProgressValue() const {
    if (GameWithBoardUI* hud = ui.Get()) return hud->IncomeProgress();
    return _incomeProgress;
}

void GameWithBoardController::SetIncomeProgressValue(float value) {
    _incomeProgress = value;
    if (GameWithBoardUI* hud = ui.Get()) hud->SetIncomeProgress(value);
}

void GameWithBoardController::BindDragHooks() {
    ManagerCrutch* crutch = ManagerCrutch::Instance();
    auto* handler = crutch ? crutch->DragnDropHandler() : nullptr;
    if (handler == _hookedHandler.Get()) return;
    UnbindDragHooks();
    if (!handler) return;
    handler->OnDragStarted.Add(this, &GameWithBoardController::DistantiateCamera);
    handler->OnDragEnded.Add(this, &GameWithBoardController::UndistantiateCamera);
    _hookedHandler = handler;
}

void GameWithBoardController::UnbindDragHooks() {
    if (auto* handler = _hookedHandler.Get()) {
        handler->OnDragStarted.Remove(this, &GameWithBoardController::DistantiateCamera);
        handler->OnDragEnded.Remove(this, &GameWithBoardController::UndistantiateCamera);
    }
    _hookedHandler = nullptr;
}

void GameWithBoardController::DistantiateCamera(Tovik::WorldDragndrop::WorldDraggable*) {
    if (auto* cameras = CameraController::Instance()) cameras->SetDistancedCameraActive(true);
}

void GameWithBoardController::UndistantiateCamera(Tovik::WorldDragndrop::WorldDraggable*,
                                                  Tovik::WorldDragndrop::WorldDroppable*) {
    if (auto* cameras = CameraController::Instance()) cameras->SetDistancedCameraActive(false);
}

void GameWithBoardController::SingletonOnDestroy() {
    UnbindDragHooks();
    incomeSeq.Kill();
    StopSpawns();
    _slowMotionTimer.Kill();
    _endSequence.Kill();
}

// ---- economy

void GameWithBoardController::LoadLevel(const LevelData& level) {
    Init();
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
    _slowMotionTimer.Kill();
    _endSequence.Kill();

    playerHealthMax = level.playerMaxHealth;
    SetPlayerHealth(level.playerMaxHealth);
    enemyHealthMax = level.enemyMaxHealth;
    SetEnemyHealth(level.enemyMaxHealth);
    if (board) board->SetBoardUnits(level.StartingUnits());
    SetEnemySpawns(level.enemySpawns);
    SetMoney(static_cast<float>(level.startingMoney));
    incomePassiveFromLevel = level.passiveIncome;
    incomeFormUnitInMine = 0;
    SetUnitBuyCost(GlobalConsts::buyUnitCostStart);
    SetIncome(incomePassiveFromLevel + incomeFormUnitInMine);
    SetIncomeActive(true);
    if (GameWithBoardUI* hud = ui.Get()) hud->Show(true, false);
    engine::Time::SetTimeScale(1.0f);
    OnLevelLoaded.Invoke();
}

void GameWithBoardController::SetIncomeActive(bool state) {
    if (state) {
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

void GameWithBoardController::MineUnitChanged(int newUnitIncome) {
    incomeFormUnitInMine += newUnitIncome;
    RecalculateIncome();
}

void GameWithBoardController::RecalclateUnitCost() {
    SetUnitBuyCost(unitBuyCost + GlobalConsts::buyUnitCostIncreasePerBuy);
}

bool GameWithBoardController::TryBuyRandomUnit() {
    if (availableUnits.empty()) return false;
    if (_money < static_cast<float>(unitBuyCost)) return false;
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
    if (_money < static_cast<float>(ammount)) return false;
    SetMoney(_money - static_cast<float>(ammount));
    return true;
}

void GameWithBoardController::CalibrateCanAfford(int) {
    if (GameWithBoardUI* hud = ui.Get()) hud->SetBuyInteractable(!(_money < static_cast<float>(unitBuyCost)));
}

GameWithBoardController::UnitMaterialTable GameWithBoardController::GetUnitMaterialData(
    const UnitDataRef& unitData) const {
    UnitMaterialTable table;
    FillUnitMaterialData(unitData, table);
    return table;
}

void GameWithBoardController::FillUnitMaterialData(const UnitDataRef& unitData, UnitMaterialTable& table) const {
    table[AllegianceType::ENEMY] = enemyMat;
    table[AllegianceType::NEUTRAL] = neutralMat;
    const MaterialId* player = &neutralMat;
    for (size_t i = 0; unitData && i < availableUnits.size() && i < unitMats.size(); ++i)
        if (availableUnits[i] == unitData) {
            player = &unitMats[i];
            break;
        }
    table[AllegianceType::PLAYER] = *player;
}

}  // namespace gumbrawl

namespace gumbrawl {
namespace {

// The developer inspector's view of the round: money, income, price and healths.
void DescribeGameWithBoardController(GameWithBoardController& c, engine::FieldList& out) {
    out.Float(
           "money", [&c] { return c.Money(); }, [&c](float v) { c.SetMoney(v); })
        .Int(
            "income", [&c] { return int(c.Income()); }, [&c](int v) { c.SetIncome(v); })
        .Int(
            "unitBuyCost", [&c] { return int(c.UnitBuyCost()); }, [&c](int v) { c.SetUnitBuyCost(v); })
        .Int(
            "playerHealth", [&c] { return int(c.PlayerHealth()); }, [&c](int v) { c.SetPlayerHealth(v); })
        .Int("playerHealthMax", [&c] { return int(c.playerHealthMax); })
        .Int(
            "enemyHealth", [&c] { return int(c.EnemyHealth()); }, [&c](int v) { c.SetEnemyHealth(v); })
        .Int("enemyHealthMax", [&c] { return int(c.enemyHealthMax); });
}
REFLECT_COMPONENT(GameWithBoardController, DescribeGameWithBoardController);

}  // namespace
}  // namespace gumbrawl
