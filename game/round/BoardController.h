#pragma once
// The merge board of a level: 5 x 3 cells, the three lanes, the mine and both
// walls. Places starting and bought units, wipes the board, consumes units
// dropped into the mine and turns the round's health events into wall
// animations. A scene singleton built by (and going with) the setting scene.
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "game/core/LaneName.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/TwoDimensionalArraylike.h"
#include "game/core/UnitAssets.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/MineVisual.h"
#include "game/round/board/WallAnimatorController.h"

namespace gumbrawl {

class Lane;
class UnitGenerator;

class BoardController : public MonoPseudoSingleton<BoardController> {
public:
    using CellGrid = TwoDimensionalArraylike<engine::Ref<MergeCellDroppable>>;

    // Editor fields, filled by the setting scene builder.
    engine::Ref<UnitGenerator> unitGenetator;  // the singleton when unset
    CellGrid _cells;                           // (x, y): 5 columns x 3 rows
    std::array<engine::Ref<Lane>, 3> lanes;    // by LaneName
    engine::Ref<MergeCellDroppable> mineCell;
    engine::Ref<MineVisual> mineVisual;
    engine::Ref<WallAnimatorController> wallPlayer;
    engine::Ref<WallAnimatorController> wallEnemy;
    bool isSelfInit = false;
    bool isWallsInited = false;

    UnitGenerator* UnitGenetator();
    bool IsFull() { return GetFirstEmptyCell() == nullptr; }
    // The first empty cell scanning row 0 from x = 0, then rows 1 and 2.
    MergeCellDroppable* GetFirstEmptyCell() const;
    // A purchase: into the first empty cell; false when there is none.
    bool TrySpawnOnBoard(std::shared_ptr<const UnitData> unitData);
    // Forced: an unavailable cell loses its unit and takes the new one.
    bool TryAddUnitToCell(std::shared_ptr<const UnitData> unitToSpawn, MergeCellDroppable* toCell, bool forced);
    // The level's starting units by lineup slot colour and star level; mends the walls.
    void SetBoardUnits(const TwoDimensionalArraylike<UnitGenerationData>& unitsToPlace);
    void ClearBoard();
    void WipeCell(MergeCellDroppable* cell);
    // Board cells, every lane (its units and input cell) and the mine.
    void WipeTheBoard();
    void SpawnEnemy(LaneName lane, std::shared_ptr<const UnitData> unitData, int level);
    // Consumes the unit on the mine cell and reports its income to the round.
    void MineUnitChanged();
    void SetMineWorking(bool state);
    void DeactivateLaneCameras();

    void InitWallAnimations();
    void DeInitWallAnimations();
    void WobblePlayerWall(int a, int b);
    void WobbleEnemyWall(int a, int b);
    void SetPlayerWallBroken();
    void SetEnemyWallBroken();
    void UnbreakWalls();

protected:
    // Installs the round's links for the board's pieces and the lanes.
    void SingletonAwake() override;
    // First frame: hooks the walls when isSelfInit.
    void Start() override;
    void SingletonOnDestroy() override;
};

}  // namespace gumbrawl
