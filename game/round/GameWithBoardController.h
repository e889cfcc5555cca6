#pragma once
// The round controller: owns one level's money, income, unit price, the two
// sides' healths, the enemy-wave timers and the announced siege damages, and
// ends the round in victory or defeat. A scene singleton of the boot scene
// that serves every level; LevelManager sets each round up through LoadLevel.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/ChestConfiguration.h"
#include "game/core/GlobalConsts.h"
#include "game/core/LevelData.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/UnitAssets.h"
#include "game/core/UnitEnums.h"
#include "game/round/ExpectedDamageData.h"

namespace Tovik::WorldDragndrop {
class WorldDraggable;
class WorldDroppable;
class WorldDragnDropHandler;
}  // namespace Tovik::WorldDragndrop

namespace gumbrawl {

class BoardController;
class GameWithBoardUI;
class UnitBattler;

class GameWithBoardController : public MonoPseudoSingleton<GameWithBoardController> {
public:
    using MaterialId = std::string;  // render material asset id
    using UnitMaterialTable = std::map<AllegianceType, MaterialId>;
    using UnitDataRef = std::shared_ptr<const UnitData>;

    engine::Event<int32_t> OnMoneyChanged;       // new balance, truncated
    engine::Event<int32_t> OnMoneyChangedDelta;  // change of the balance, truncated
    engine::Event<int32_t> OnIncomeChanged;
    engine::Event<int32_t> OnUnitBuyCostChanged;
    engine::Event<int32_t, int32_t> OnPlayerHealthChanged;  // current, maximum
    engine::Event<int32_t, int32_t> OnEnemyHealthChanged;   // current, maximum
    engine::Event<int32_t> OnWallDamage;                    // a side lost this much health
    static inline engine::Event<> OnGameEnd;
    static inline engine::Event<> OnVictoryImmediate;
    static inline engine::Event<> OnDefeatImmediate;

    // Raised at the top of each siege call, before any check: lets tools and
    // tests watch every strike and announcement the lanes make.
    engine::Event<int> OnPlayerDamageRequested;
    engine::Event<int, UnitBattler*> OnEnemyDamageRequested;
    engine::Event<int, UnitBattler*> OnEnemyDamageExpected;
    // Raised at the end of EndLevel.
    engine::Event<> OnLevelEnded;
    // Raised at the end of LoadLevel, once the round is set up.
    engine::Event<> OnLevelLoaded;

    // Wiring, done by the boot scene's builder: the round HUD, the unit
    // materials (one per lineup slot, the enemy's, the neutral one) and the
    // chest that a won level awards.
    void SetHud(GameWithBoardUI* hud);
    void SetUnitMaterials(const std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes>& slots, MaterialId enemy,
                          MaterialId neutral);
    void SetDefaultChest(std::shared_ptr<const ChestConfiguration> chest) { _defaultChest = std::move(chest); }

    // Properties: each write stores the value, then notifies.
    float Money() const { return _money; }
    void SetMoney(float value);
    int32_t Income() const { return _income; }
    void SetIncome(int32_t value);
    int32_t UnitBuyCost() const { return unitBuyCost; }
    void SetUnitBuyCost(int32_t value);
    int32_t PlayerHealth() const { return playerHealth; }
    void SetPlayerHealth(int32_t value);
    int32_t EnemyHealth() const { return enemyHealth; }
    void SetEnemyHealth(int32_t value);
    int32_t PlayerHealthMax() const { return playerHealthMax; }
    int32_t EnemyHealthMax() const { return enemyHealthMax; }
    // A new maximum for a side (LoadLevel takes the level's); the health stays as it is.
    void SetPlayerHealthMax(int32_t value) { playerHealthMax = value; }
    void SetEnemyHealthMax(int32_t value) { enemyHealthMax = value; }
    bool IsInevitableVictory() const { return isInevitableVictory; }
    // The round has ended: a late strike cannot end it again (cleared by LoadLevel).
    bool IsWallDamageForbidden() const { return isWallDamageForbidden; }
    // The running wave timers and the siege damages announced against the enemy, in order.
    const std::vector<engine::Sequence>& EnemySpawnSeqs() const { return enemySpawnSeqs; }
    const std::vector<ExpectedDamageData>& ExpectedDamagesToEnemy() const { return expectedDamagesToEnemy; }
    BoardController* Board();
    // The level's passive income and what the mine added this round (Income is their sum).
    int32_t IncomePassiveFromLevel() const { return incomePassiveFromLevel; }
    int32_t IncomeFormUnitInMine() const { return incomeFormUnitInMine; }
    const std::vector<UnitDataRef>& AvailableUnits() const { return availableUnits; }
    const std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes>& UnitMats() const { return unitMats; }
    const MaterialId& EnemyMat() const { return enemyMat; }
    const MaterialId& NeutralMat() const { return neutralMat; }

    // Economy and set-up.
    // Sets the round up for `level`; throws std::logic_error when a lineup class
    // has no card progress or a card level past its list (the round is then not set up).
    void LoadLevel(const LevelData& level);
    bool TryBuyRandomUnit();  // the buy button: a random lineup unit into the first empty cell
    bool TrySpendMoney(int ammount);
    // Replaces this round's lineup units (LoadLevel builds them from the save).
    void SetAvailableUnits(std::vector<UnitDataRef> units) { availableUnits = std::move(units); }
    void RecalclateUnitCost();
    void TickIncome();
    void RecalculateIncome();
    // A unit was dropped into the mine: its income is added until the next LoadLevel.
    void MineUnitChanged(int newUnitIncome);
    void SetIncomeActive(bool state);  // rewinds and plays, or pauses, the income timer
    void CalibrateCanAfford(int ignored);
    // ENEMY -> enemyMat, NEUTRAL -> neutralMat, PLAYER -> the lineup slot's
    // material of this very definition (neutralMat when it is not in the lineup).
    UnitMaterialTable GetUnitMaterialData(const UnitDataRef& unitData) const;
    // The same, written into `table` (which keeps its nodes: no allocation once it has all three sides).
    void FillUnitMaterialData(const UnitDataRef& unitData, UnitMaterialTable& table) const;
    void InitUI();
    void RefreshUI();
    void Init();
    void DistantiateCamera(Tovik::WorldDragndrop::WorldDraggable* draggable);
    void UndistantiateCamera(Tovik::WorldDragndrop::WorldDraggable* draggable,
                             Tovik::WorldDragndrop::WorldDroppable* droppable);

    // Waves, damage and the end of a round.
    void SetEnemySpawns(const std::vector<EnemySpawnData>& spawnDatas);
    void StopSpawns();
    void EndLevel();  // income stopped, board wiped, round units purged, waves stopped
    void PlayerTakeDamage(int amount);
    void EnemyTakeDamage(int amount, UnitBattler* source);
    void ExpectDamageEnemy(int amount, UnitBattler* source);
    void EnterInevitableVictory(UnitBattler* source);
    void GameEnd();  // ends the round when a side's health is gone

    // The unscaled timers of the finish and of the end of a round (for tests).
    const engine::Tween& SlowMotionTimer() const { return _slowMotionTimer; }
    const engine::Sequence& EndSequence() const { return _endSequence; }

protected:
    // Installs the round's links for the board's pieces and the lanes.
    void SingletonAwake() override;
    // First frame (step 3): Init.
    void Start() override;
    // Unhooks the drag events and kills the round's timers.
    void SingletonOnDestroy() override;

private:
    // Editor wiring (the Set… operations above).
    engine::Ref<BoardController> _board;  // BoardController::Instance() on first use when unset
    engine::Ref<GameWithBoardUI> ui;
    std::array<MaterialId, GlobalConsts::slotsPlayerBlorbTypes> unitMats{};
    MaterialId enemyMat;
    MaterialId neutralMat;
    std::shared_ptr<const ChestConfiguration> _defaultChest;

    // The economy: balance, income and price (each read through its property),
    // the mine's share of the income, the income timer and the lineup units.
    float _money = 0;
    int32_t _income = 0;
    int32_t unitBuyCost = 0;
    int32_t incomePassiveFromLevel = 0;
    int32_t incomeFormUnitInMine = 0;
    engine::Sequence incomeSeq;
    // The lineup's units of this round, one per lineup slot in slot order.
    std::vector<UnitDataRef> availableUnits;

    // The two sides, the waves and the finish: healths and their maxima,
    // whether victory is certain or the round over, the running wave timers,
    // the announced siege damages and the finish's unscaled timers.
    int32_t playerHealth = 100;
    int32_t playerHealthMax = 100;
    int32_t enemyHealth = 100;
    int32_t enemyHealthMax = 100;
    bool isInevitableVictory = false;
    bool isWallDamageForbidden = false;
    std::vector<engine::Sequence> enemySpawnSeqs;
    std::vector<ExpectedDamageData> expectedDamagesToEnemy;
    engine::Tween _slowMotionTimer;
    engine::Sequence _endSequence;

    void VictoryStep();
    void DefeatStep();
    // (Re)binds the drag hooks to the handler that ManagerCrutch holds now:
    // the handler comes and goes with the level's setting scene.
    void BindDragHooks();
    void UnbindDragHooks();
    void SpawnWaveEnemy(LaneName lane, const UnitDataRef& unit, int level);
    float IncomeProgressValue() const;
    void SetIncomeProgressValue(float value);

    engine::Ref<Tovik::WorldDragndrop::WorldDragnDropHandler> _hookedHandler;
    float _incomeProgress = 0;  // the bar's value when no HUD is wired
    bool _isInited = false;
};

}  // namespace gumbrawl
