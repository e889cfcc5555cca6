/*
 * Keeps the render service's list matched to the enabled shadows; disabling tolerates a world or
 * service that is already gone.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace engine {

void BlobShadow::OnEnable() { World::Current().Service<RenderService>().Enlist(this); }

void BlobShadow::OnDisable() {
    if (World* world = World::CurrentOrNull())
        if (auto* service = world->FindService<RenderService>()) service->Delist(this);
}

}  // namespace engine
