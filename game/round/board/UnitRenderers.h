#pragma once
// The renderer hub on a unit model: its body renderer, its animator, its
// recolourer and its white-flash blinker, wired by the model builder. Init
// (on creation, and again harmlessly from UnitAnimator::Init) hands the body
// to the recolourer and the blinker and remembers the body's first materials.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/BlinkRenderer.h"

namespace gumbrawl {

class UnitRenderers : public engine::Behaviour {
public:
    UnitRenderers() { _originalMaterials.reserve(4); }  // a body's few slots, made with the unit
    // Shader names of the merge highlight.
    static constexpr const char* HighlightSpeedParam = "_HighlightSpeed";
    static constexpr const char* HighlightColorParam = "_HighlightColor";
    static constexpr const char* HighlightAmountParam = "_HighlightAmount";
    static constexpr const char* HighlightActiveKeyword = "HIGHLIGHT_ACTIVE";

    // Editor references (set by the model builder before the model wakes).
    engine::Ref<engine::MeshRenderer> _body;
    engine::Ref<AllegianceRecolorer> _recolorer;
    engine::Ref<BlinkRenderer> _blinker;
    engine::Ref<engine::Animator> _animator;
    bool isInit = false;

    engine::MeshRenderer* Body() const { return _body.Get(); }
    AllegianceRecolorer* Recolorer() const { return _recolorer.Get(); }
    BlinkRenderer* Blinker() const { return _blinker.Get(); }
    engine::Animator* animator() const { return _animator.Get(); }
    // The body's materials as they were when Init ran.
    const std::vector<engine::MaterialPtr>& OriginalMaterials() const { return _originalMaterials; }

    // Once: recolourer and blinker get the body; the body's materials are kept.
    void Init();
    // Gives the recolourer the body (tools that render unit icons).
    void SetupForIconsEditor();

protected:
    void Awake() override;  // on creation (after the builder set the references)

private:
    std::vector<engine::MaterialPtr> _originalMaterials;
};

}  // namespace gumbrawl
