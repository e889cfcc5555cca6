/*
 * Adapts single pointers and nullable lists to the spans that ObjectActivator takes, so the choice
 * between an Activatable and plain switching stays there. SetActive and SetEnabled bypass that
 * choice and call the engine directly.
 */
#include "libs/activatable/ActivatableExtensions.h"

namespace Tovik::Activatable {

void ActivatableExtensions::SetActivation(engine::GameObject* object, bool isActive) {
    // A one-element array gives the span something to point at; a null object is skipped by
    // ObjectActivator.
    engine::GameObject* one[] = {object};
    ObjectActivator::SetActive(isActive, std::span<engine::GameObject* const>(one));
}

void ActivatableExtensions::SetActivation(engine::Component* component, bool isActive) {
    engine::Component* one[] = {component};
    ObjectActivator::SetActive(isActive, std::span<engine::Component* const>(one));
}

void ActivatableExtensions::SetActivation(const std::vector<engine::GameObject*>* objects, bool isActive) {
    if (objects) ObjectActivator::SetActive(isActive, std::span<engine::GameObject* const>(*objects));
}

void ActivatableExtensions::SetActivation(const std::vector<engine::Component*>* components, bool isActive) {
    if (components) ObjectActivator::SetActive(isActive, std::span<engine::Component* const>(*components));
}

void ActivatableExtensions::SetActive(const std::vector<engine::GameObject*>* objects, bool isActive) {
    if (!objects || objects->empty()) return;
    // Switching can run callbacks that destroy later entries, so the loop walks its own references
    // and checks each one. Duplicates are kept and switched again.
    std::vector<engine::Ref<engine::GameObject>> refs(objects->begin(), objects->end());
    for (auto& o : refs)
        if (o) o->SetActive(isActive);
}

void ActivatableExtensions::SetEnabled(const std::vector<engine::Behaviour*>* components, bool isEnabled) {
    if (!components || components->empty()) return;
    std::vector<engine::Ref<engine::Behaviour>> refs(components->begin(), components->end());
    for (auto& c : refs)
        if (c) c->SetEnabled(isEnabled);
}

}  // namespace Tovik::Activatable
