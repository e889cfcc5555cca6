/*
 * Makes objects from templates, taking a waiting copy from the world's TemplateReserve when there
 * is one and running the builder otherwise. The overloads by name and with a placement end in the
 * first one, so they share its reserve lookup and its exception on an empty reference.
 */
#include "engine/scene/Template.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/scene/TemplateReserve.h"

namespace engine {

GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent) {
    if (!tmpl) throw std::invalid_argument("Instantiate: the template reference is empty");
    World& world = World::Current();
    if (auto* reserve = world.FindService<TemplateReserve>())
        if (GameObject* go = reserve->Take(tmpl, parent)) return go;
    Scene* target = parent ? parent->gameObject()->scene() : nullptr;
    world.BeginBuild(target);
    GameObject* go = nullptr;
    try {
        go = tmpl->Build(parent);
    } catch (...) {
        world.EndBuild();
        throw;
    }
    world.EndBuild();
    return go;
}

GameObject* Instantiate(const TemplateRef& tmpl, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    GameObject* go = Instantiate(tmpl, parent);
    if (go) {
        // Set only after the build has ended, so code woken by EndBuild still sees the placement
        // the builder gave.
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    return Instantiate(AssetDatabase::Get().GetTemplate(templateName), parent);
}

}  // namespace engine
