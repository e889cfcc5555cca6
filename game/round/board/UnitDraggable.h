#pragma once
// The draggable of a board unit: glides after the finger at a fixed rate and,
// once released, into its cell (its new one, or back home from a refused
// drop) in a short eased glide; shows hover feedback on its visual, and when it is released
// over another unit asks the merge manager to merge or swap the two. Lives on
// the board unit's own object; created with it by the unit generator.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/core/UnitAssets.h"
#include "libs/world_dragndrop/WorldDraggable.h"

namespace gumbrawl {

class UnitOnBoard;
class MergeVisual;

class UnitDraggable : public Tovik::WorldDragndrop::WorldDraggable {
public:
    // Raised at the end of a drag that ended on another unit (dragged, receiver).
    engine::Event<UnitDraggable*, UnitDraggable*> OnMergeOrSwapNeeded;
    float _moveLerpSpeed = 5.0f;  // following rate per second while held
    float _settleTime = 0.22f;    // seconds of the eased glide into a cell after a release
    engine::Ref<gumbrawl::UnitOnBoard> _unitOnBoard;
    // Set when the unit is spawned; informational.
    std::shared_ptr<const gumbrawl::UnitData> UnitData;

    gumbrawl::UnitOnBoard* UnitOnBoard() const;
    // The cached visual, else the first one on the object or in its children.
    MergeVisual* Visual();
    Tovik::WorldDragndrop::WorldDroppable* LastCell() const { return LastDroppable(); }
    glm::vec3 TargetPosition() const { return _targetPosition; }

    // Puts the unit at a world point at once (no glide).
    void PlaceAt(glm::vec3 worldPosition);
    void SetUnitData(std::shared_ptr<const gumbrawl::UnitData> data, MergeVisual* visual);
    void UnitDraggable_OnMergeOrSwapNeeded(UnitDraggable* dragged, UnitDraggable* receiver);

    // Glides onto a unit it is released over, then marks the merge or swap.
    engine::Routine BeforeEndDrag(Tovik::WorldDragndrop::WorldDroppable* droppable) override;

protected:
    void Awake() override;
    // Each frame (Update, scaled time): the glide, then the hover update while held.
    void Update() override;
    void DragStarted() override;
    void DragEnded(Tovik::WorldDragndrop::WorldDroppable* droppable) override;
    void DroppedTo(Tovik::WorldDragndrop::WorldDroppable* droppable) override;
    void HoveringChanged(Tovik::WorldDragndrop::WorldDroppable* droppable, bool isHovering) override;
    void RemovedFromDragndrop() override;
    // Sets the glide target; while not held, the eased glide starts over from where the unit stands.
    void UpdatePosition(glm::vec3 worldPosition) override;
    // A unit under the pointer is never dropped onto: the drop is refused and
    // a merge or swap is marked instead.
    bool ShouldAcceptDrop(Tovik::WorldDragndrop::WorldDroppable* droppable) override;

private:
    engine::Ref<MergeVisual> _visual;
    bool _mergeOrSwapPending = false;
    engine::Ref<UnitDraggable> _mergeOrSwapWith;
    void StartSettling();

    glm::vec3 _targetPosition{0.0f};
    bool _settling = false;
    glm::vec3 _settleFrom{0.0f};
    float _settleAge = 0.0f;
};

}  // namespace gumbrawl
