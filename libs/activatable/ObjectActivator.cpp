/*
 * Both overloads first sort the entries into two lists and only then switch anything, so callbacks
 * cannot disturb the sorting. Activatables go first in list order, then the plain entries,
 * whatever their order in the input.
 */
#include "libs/activatable/ObjectActivator.h"

#include <algorithm>
#include <vector>

#include "libs/activatable/Activatable.h"

namespace Tovik::Activatable {

void ObjectActivator::SetActive(bool isActive, std::span<engine::GameObject* const> objects) {
    if (objects.empty()) return;
    // Refs: an activation callback may destroy later entries of the list.
    std::vector<engine::Ref<engine::GameObject>> plain;
    std::vector<engine::Ref<Activatable>> activatables;
    for (engine::GameObject* go : objects) {
        if (!go) continue;
        // An object with an Activatable is not itself activated here. Only plain entries are
        // checked for duplicates: in A, A, B, B, where A has an Activatable, A is called twice and
        // B once.
        if (auto* a = go->GetComponent<Activatable>()) activatables.emplace_back(a);
        else if (std::find(plain.begin(), plain.end(), go) == plain.end()) plain.emplace_back(go);
    }
    // SetActive is not virtual, so the base version runs even for a PropogateActivation.
    for (auto& a : activatables)
        if (a) a->SetActive(isActive);
    for (auto& go : plain)
        if (go) go->SetActive(isActive);
}

void ObjectActivator::SetActive(bool isActive, std::span<engine::Component* const> components) {
    if (components.empty()) return;
    std::vector<engine::Ref<engine::Component>> plain;
    std::vector<engine::Ref<Activatable>> activatables;
    for (engine::Component* c : components) {
        if (!c) continue;
        // Only the component itself is tested, not others on its object.
        if (auto* a = dynamic_cast<Activatable*>(c)) activatables.emplace_back(a);
        else if (std::find(plain.begin(), plain.end(), c) == plain.end()) plain.emplace_back(c);
    }
    for (auto& a : activatables)
        if (a) a->SetActive(isActive);
    for (auto& c : plain) {
        if (!c) continue;
        // Only behaviours have an enabled flag; other components stay as they are.
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.Get())) b->SetEnabled(isActive);
    }
}

}  // namespace Tovik::Activatable
