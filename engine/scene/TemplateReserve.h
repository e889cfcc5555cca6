#pragma once
// Copies of templates built ahead of need, at a loading moment, so that
// Instantiate during play hands one out instead of building it. A reserved
// copy is a fresh build that has not woken yet: it waits, inactive, under the
// reserve's parked root in the boot scene; Instantiate moves it under its
// parent and wakes its components in the order the builder made them, exactly
// as a build there would. Nothing is recycled: an object that is destroyed is
// gone, and its Ref<T> holders read none. A World service.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

class World;

class TemplateReserve {
public:
    explicit TemplateReserve(World&) {}
    // Builds copies of `tmpl` until `count` wait (none for an empty template).
    void Fill(const TemplateRef& tmpl, size_t count);
    // Copies of `tmpl` waiting.
    size_t Available(const TemplateRef& tmpl) const;
    // Hands out a waiting copy under `parent` (a root of the scene being built
    // into when null), woken; null when none waits. Instantiate calls this first.
    GameObject* Take(const TemplateRef& tmpl, Transform* parent);
    // Destroys every waiting copy.
    void Clear();

private:
    struct Copy {
        Ref<GameObject> root;
        std::vector<Ref<Component>> wakeOrder;  // creation order of the build
    };
    Transform* ParkedRoot();

    Ref<GameObject> _parked;
    std::unordered_map<const Template*, std::vector<Copy>> _copies;
    // Keeps every template with copies alive, so its key stays unique.
    std::vector<TemplateRef> _templates;
};

}  // namespace engine
