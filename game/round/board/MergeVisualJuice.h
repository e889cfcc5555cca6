#pragma once
// The bounce of a board unit's model: a new unit drops in from above and
// bounces on its cell; a merged unit pops instead (a scale punch). Drives the
// model's local height (the model is the visual's first child) and the
// visual's scale, in game time. On the MergeVisual's object, from the board
// unit template.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class MergeVisualJuice : public engine::Behaviour {
public:
    float dropHeight = 2.2f;  // world units above the cell
    float dropTime = 0.45f;   // seconds, fall and bounces
    float popScale = 1.45f;   // peak of the punch
    float popTime = 0.35f;    // seconds

    // The punch, instead of the drop when called before the first frame.
    void Pop();
    void DropIn();
    bool IsDropping() const { return _dropAge >= 0.0f; }
    bool IsPopping() const { return _popAge >= 0.0f; }

protected:
    void Start() override;  // a unit that did not pop drops in
    void Update() override;

private:
    float _dropAge = -1.0f;
    float _popAge = -1.0f;
    bool _popRequested = false;
};

}  // namespace gumbrawl
