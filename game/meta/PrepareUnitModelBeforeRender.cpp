/*
 * Puts a spawned model into its preview state in one pass: freezing for still pictures if asked,
 * then the neutral colour, then an animator update. The UnitRenderers found under the root leads
 * to both the animator and the recolorer, and a step whose component is absent is skipped.
 */
#include "game/meta/PrepareUnitModelBeforeRender.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/BlorbCollectionController.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/lanes/RandomizeAnimatorFloat.h"

namespace gumbrawl {

void PrepareUnitModelBeforeRender::Preprocess(engine::GameObject* modelRoot) {
    UnitRenderers* renderers = modelRoot ? modelRoot->GetComponentInChildren<UnitRenderers>(true) : nullptr;
    if (!renderers) {
        engine::LogError("No UnitRenderers found on unit model");
        return;
    }
    engine::Animator* animator = renderers->animator();
    if (forIcons) {
        renderers->SetupForIconsEditor();
        if (animator) {
            // Removed at once, not later in the frame, so none is left to act on the parameters
            // set next.
            for (auto* randomizer : animator->gameObject()->GetComponents<RandomizeAnimatorFloat>())
                engine::Object::DestroyImmediate(randomizer);
            // Set where the model's controller has them (the studio's idles use them).
            for (const auto& [name, value] : {std::pair{"AnimOffset", 0.0f}, std::pair{"AnimSpeed", 1.0f}})
                if (animator->HasParameter(engine::Animator::StringToHash(name))) animator->SetFloat(name, value);
            animator->SetSpeed(0.0f);
        }
    }
    if (AllegianceRecolorer* recolorer = renderers->Recolorer())
        recolorer->SetColorForced(BlorbCollectionController::NeutralColor());
    // A step of zero time evaluates the pose without advancing it; it comes last so the parameters
    // set above count.
    if (animator) animator->Update(0.0f);
}

}  // namespace gumbrawl
