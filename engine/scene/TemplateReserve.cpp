/*
 * Builds template copies ahead of time and hands them out later without running the builder again.
 * Fill builds under an inactive parked root and records which components still have to wake; Take
 * moves a copy to its real place and queues those components, so they wake there instead. Copies
 * are held by Ref, so one destroyed while waiting reads as empty and is skipped or dropped.
 */
#include "engine/scene/TemplateReserve.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {

// Room for `extra` more children on the root and one more on every object below.
void ReserveChildRoom(GameObject* go, size_t extra) {
    // Counts from the children already there: a root with 3 children and an extra of 2 gets room
    // for 5, and a leaf below it gets room for 1.
    go->ReserveChildren(go->children().size() + extra);
    for (const auto& child : go->children()) ReserveChildRoom(child.get(), 1);
}

}  // namespace

Transform* TemplateReserve::ParkedRoot() {
    // Made on first use, and again if the previous root was destroyed, since the Ref then reads as
    // empty.
    if (!_parked) {
        World& world = World::Current();
        world.BeginBuild(world.bootScene());
        GameObject* parked = GameObject::Create("Template Reserve");
        parked->SetActive(false);
        world.EndBuild();
        _parked = parked;
    }
    return _parked->transform();
}

void TemplateReserve::Fill(const TemplateRef& tmpl, size_t count) {
    if (!tmpl) return;
    std::vector<Copy>& copies = _copies[tmpl.get()];
    // Dead copies go first, or they would count towards the target below.
    std::erase_if(copies, [](const Copy& c) { return !c.root; });
    if (std::find(_templates.begin(), _templates.end(), tmpl) == _templates.end()) _templates.push_back(tmpl);
    // The count is a total, not an addition: with 2 waiting, a count of 5 builds 3 more and a
    // count of 1 builds nothing.
    if (copies.size() >= count) return;
    copies.reserve(count);
    Transform* parked = ParkedRoot();
    World& world = World::Current();
    while (copies.size() < count) {
        world.BeginBuild(world.bootScene());
        // Marks where this build's components start in the pending list, so that the copy records
        // its own and not those already queued. The list has to be read before EndBuild closes the
        // build.
        const size_t mark = world.PendingAwakeCount();
        GameObject* go = nullptr;
        try {
            go = tmpl->Build(parked);
        } catch (...) {
            world.EndBuild();
            throw;
        }
        Copy copy{Ref<GameObject>(go), world.PendingAwakeFrom(mark)};
        world.EndBuild();  // parked: nothing wakes
        // A builder that returns null adds no copy, so going on would loop forever.
        if (!go) return;
        // What spawning code hangs under a copy (a class model, a label) then
        // finds room made.
        ReserveChildRoom(go, 2);
        copies.push_back(std::move(copy));
    }
}

size_t TemplateReserve::Available(const TemplateRef& tmpl) const {
    if (!tmpl) return 0;
    auto it = _copies.find(tmpl.get());
    if (it == _copies.end()) return 0;
    return size_t(std::count_if(it->second.begin(), it->second.end(), [](const Copy& c) { return bool(c.root); }));
}

GameObject* TemplateReserve::Take(const TemplateRef& tmpl, Transform* parent) {
    if (!tmpl || _copies.empty()) return nullptr;
    auto it = _copies.find(tmpl.get());
    if (it == _copies.end()) return nullptr;
    std::vector<Copy>& copies = it->second;
    while (!copies.empty() && !copies.back().root) copies.pop_back();
    if (copies.empty()) return nullptr;
    Copy copy = std::move(copies.back());
    copies.pop_back();
    GameObject* go = copy.root.Get();
    World& world = World::Current();
    world.BeginBuild(parent ? parent->gameObject()->scene() : nullptr);
    // Moves in with its local placement, as if built there; wakes at EndBuild.
    if (parent) go->transform()->SetParent(parent, false);
    else go->MoveToSceneRoot(world.creationScene());
    // Queued in creation order; components destroyed since the build are passed over.
    for (const Ref<Component>& c : copy.wakeOrder)
        if (c) world.DeferAwake(c.Get());
    world.EndBuild();
    return go;
}

// The parked root stays, ready for the next Fill.
void TemplateReserve::Clear() {
    for (auto& [key, copies] : _copies)
        for (Copy& c : copies)
            if (c.root) Object::Destroy(c.root.Get());
    _copies.clear();
    _templates.clear();
}

}  // namespace engine
