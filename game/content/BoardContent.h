#pragma once
// The board's templates and boot-scene managers: the board unit (one collider
// carrying UnitOnBoard, UnitDraggable and UnitDroppable, a MergeVisual child),
// the stat label with ten procedural plate pictures, and the unit generator,
// merge manager and drag-and-drop holder.
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/round/board/PlateSprites.h"

namespace gumbrawl {

// Physics layers of the board: the surface a held unit slides over, and the
// units and cells that the drag-and-drop handler picks and hovers over.
inline constexpr int kDragSurfaceLayer = 8;
inline constexpr int kDragObjectsLayer = 9;
// Things that hide a lane unit's label when they stand in front of it (walls).
inline constexpr int kLabelOccluderLayer = 10;

inline constexpr const char* kBoardUnitTemplate = "board_unit";
inline constexpr const char* kUnitStatsTemplate = "unit_stats_label";

// A unit's star label: its size (canvas units) and the gap between the
// model's head and the label's bottom edge (world units).
inline constexpr float kStatsLabelSize = 46.0f;
inline constexpr float kBoardLabelGap = 0.08f;
// How fast a board unit glides after the finger (per second): quick enough
// that a flick released a few frames after the last move lands where the
// pointer lifts, since the hover is taken from where the unit is.
inline constexpr float kBoardUnitGlideRate = 40.0f;
// How much a board unit grows per star level (a share of its size).
inline constexpr float kBoardUnitSizeStep = 0.05f;
// The plate pictures' size in pixels (each one square).
inline constexpr int kPlatePixels = 64;

// Registers the board unit and stat label templates, and the catalogue's model
// ids ("model_<class>") as the unit models (registering those when nobody has).
void RegisterBoardContent(engine::AssetDatabase& assets);

// Ten plates, one per zero-based star level, drawn by our own code: bronze,
// silver and gold tiers of one to three pips, and a crowned plate for level 10.
// RGBA rows of kPlatePixels * 10 by kPlatePixels, plate i in columns i * 64.
std::vector<unsigned char> DrawPlateAtlas();
// The plates of the running world (a texture once a GL context exists).
std::shared_ptr<const PlateSprites> BoardPlateSprites();

// Makes the merge sparks' material of every skin a board unit can wear (the
// catalogue's lineup slot and neutral skins, and none), so that a round's
// first merge of each colour allocates nothing. BuildBoardManagers calls it.
void PrepareMergeSparks();

// The boot scene's board managers under managersRoot: UnitGenerator (with the
// unit roots, templates and a unit label canvas under boardUI),
// UnitsMergeManager and ManagerCrutch (when none is there yet).
void BuildBoardManagers(engine::Transform* managersRoot, engine::GameObject* boardUI);

}  // namespace gumbrawl
