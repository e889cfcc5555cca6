#pragma once
// Templates are the game's prefabs: named builder functions that make a fresh
// hierarchy. Instantiate builds one under a parent; its behaviours wake up
// (Awake, OnEnable) after the builder has set every field.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Template {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}
    const std::string& name() const { return _name; }
    GameObject* Build(Transform* parent) const { return _builder(parent); }

private:
    std::string _name;
    Builder _builder;
};

using TemplateRef = std::shared_ptr<const Template>;

// Builds a fresh copy of `tmpl` under `parent` (a root of the active scene
// when parent is null). Throws std::invalid_argument for an empty reference.
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& tmpl, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Looks a template up by name in the asset database.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

template <class T> T* InstantiateAs(const TemplateRef& tmpl, Transform* parent = nullptr) {
    GameObject* go = Instantiate(tmpl, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
