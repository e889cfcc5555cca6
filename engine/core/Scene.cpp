/*
 * Copies the scene's roots, in order, as plain pointers; the scene keeps ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

}  // namespace engine
