/*
 * Describers are registered during static initialisation, each wrapped in a match function that
 * tests the component's dynamic type. Describe runs every match function on a component and keeps
 * the sections that applied. Within a section, the typed FieldList methods wrap their callables
 * into variant-based ones and append them through Push, so that a tool can handle each field
 * through Field::Set and Field::Text alone. The wrapped callables refer to the live component and
 * hold no copy of its values.
 */
#include "engine/reflection/Reflection.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// `match` both tests and describes: it fills the list and returns true only when the component is
// of the registered type.
struct Entry {
    std::string typeName;
    std::function<bool(Component&, FieldList&)> match;
};

std::vector<Entry>& Registry() {
    // Registrations run from static initialisers in different .cpp files, whose order is not
    // fixed. A local static is built on the first call, so it exists for whichever comes first.
    static std::vector<Entry> entries;
    return entries;
}

template <class T> std::function<FieldValue()> Wrap(std::function<T()> get) {
    return [get = std::move(get)]() -> FieldValue { return get(); };
}

template <class T> std::function<void(const FieldValue&)> WrapSet(std::function<void(T)> set) {
    // An empty setter must stay empty: wrapped in a lambda it would count as set, and editable()
    // would report a read-only field as editable.
    if (!set) return {};
    // std::get throws when the variant holds another type; Field::Set compares the types before it
    // calls this.
    return [set = std::move(set)](const FieldValue& v) { set(std::get<T>(v)); };
}

}  // namespace

bool Field::Set(const FieldValue& value) const {
    // The getter is called to learn which type the field holds. The match is exact: an int is
    // refused for a Float field, and a vec3 for a Color.
    if (!set || get().index() != value.index()) return false;
    if (kind == FieldKind::Enum) {
        const int i = std::get<int>(value);
        // An Enum travels as a plain int, so the type check cannot catch a bad index. With three
        // names, 0 to 2 pass. The min and max of a Float field are not enforced here.
        if (i < 0 || i >= int(enumNames.size())) return false;
    }
    set(value);
    return true;
}

std::string Field::Text() const {
    const FieldValue v = get();
    switch (kind) {
        // {:g} keeps six significant digits and drops trailing zeros, so the text may be shorter
        // than the exact value.
        case FieldKind::Float: return fmt::format("{:g}", std::get<float>(v));
        case FieldKind::Int: return std::to_string(std::get<int>(v));
        case FieldKind::Bool: return std::get<bool>(v) ? "true" : "false";
        case FieldKind::Color: {
            const glm::vec4 c = std::get<glm::vec4>(v);
            return fmt::format("({:g}, {:g}, {:g}, {:g})", c.r, c.g, c.b, c.a);
        }
        case FieldKind::Vector3: {
            const glm::vec3 p = std::get<glm::vec3>(v);
            return fmt::format("({:g}, {:g}, {:g})", p.x, p.y, p.z);
        }
        case FieldKind::Enum: {
            const int i = std::get<int>(v);
            // A value without a name shows as its number: 7 with three names gives "7".
            return i >= 0 && i < int(enumNames.size()) ? enumNames[size_t(i)] : std::to_string(i);
        }
        case FieldKind::Text: return std::get<std::string>(v);
    }
    return {};
}

FieldList& FieldList::Push(std::string name, FieldKind kind, std::function<FieldValue()> get,
                           std::function<void(const FieldValue&)> set) {
    Field f;
    f.name = std::move(name);
    f.kind = kind;
    f.get = std::move(get);
    f.set = std::move(set);
    // Float and Enum complete their field through _fields.back(), so the new one has to go last.
    // Growing the vector can also move the fields, which invalidates pointers from Find.
    _fields.push_back(std::move(f));
    return *this;
}

FieldList& FieldList::Float(std::string name, std::function<float()> get, std::function<void(float)> set, float min,
                            float max) {
    Push(std::move(name), FieldKind::Float, Wrap(std::move(get)), WrapSet(std::move(set)));
    _fields.back().min = min;
    _fields.back().max = max;
    return *this;
}

FieldList& FieldList::Int(std::string name, std::function<int()> get, std::function<void(int)> set) {
    return Push(std::move(name), FieldKind::Int, Wrap(std::move(get)), WrapSet(std::move(set)));
}

FieldList& FieldList::Bool(std::string name, std::function<bool()> get, std::function<void(bool)> set) {
    return Push(std::move(name), FieldKind::Bool, Wrap(std::move(get)), WrapSet(std::move(set)));
}

FieldList& FieldList::Color(std::string name, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set) {
    return Push(std::move(name), FieldKind::Color, Wrap(std::move(get)), WrapSet(std::move(set)));
}

FieldList& FieldList::Vector3(std::string name, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set) {
    return Push(std::move(name), FieldKind::Vector3, Wrap(std::move(get)), WrapSet(std::move(set)));
}

FieldList& FieldList::Enum(std::string name, std::vector<std::string> names, std::function<int()> get,
                           std::function<void(int)> set) {
    Push(std::move(name), FieldKind::Enum, Wrap(std::move(get)), WrapSet(std::move(set)));
    _fields.back().enumNames = std::move(names);
    return *this;
}

FieldList& FieldList::Text(std::string name, std::function<std::string()> get) {
    return Push(std::move(name), FieldKind::Text, Wrap(std::move(get)), {});
}

FieldList& FieldList::Bind(std::string name, float& value, float min, float max) {
    // The lambdas hold a reference to the bound member, not its value, so the field must not be
    // used after that member is gone.
    return Float(
        std::move(name), [&value] { return value; }, [&value](float v) { value = v; }, min, max);
}

FieldList& FieldList::Bind(std::string name, int& value) {
    return Int(
        std::move(name), [&value] { return value; }, [&value](int v) { value = v; });
}

FieldList& FieldList::Bind(std::string name, bool& value) {
    return Bool(
        std::move(name), [&value] { return value; }, [&value](bool v) { value = v; });
}

const Field* FieldList::Find(std::string_view name) const {
    // With duplicate names the first one added wins.
    for (const Field& f : _fields)
        if (f.name == name) return &f;
    return nullptr;
}

void Reflection::Add(std::string typeName, std::function<bool(Component&, FieldList&)> match) {
    Registry().push_back({std::move(typeName), std::move(match)});
}

std::vector<DescribedComponent> Reflection::Describe(Component& component) {
    std::vector<DescribedComponent> out;
    for (const Entry& e : Registry()) {
        // Each entry gets a fresh list, so a base type and a derived type may use the same field
        // name without clashing.
        DescribedComponent section{e.typeName, {}};
        if (e.match(component, section.fields)) out.push_back(std::move(section));
    }
    return out;
}

namespace {

// The core's own components are described here, so that the core needs no
// reflection: a Transform shows its local position, rotation (Euler degrees)
// and scale. Registered with the registry itself, it is there whenever a tool asks.
void DescribeTransform(Transform& t, FieldList& out) {
    // Edits go through the Transform's own setters. The last field, `position`, is given no setter
    // and so is read-only.
    out.Vector3(
           "localPosition", [&t] { return t.localPosition(); }, [&t](glm::vec3 p) { t.SetLocalPosition(p); })
        .Vector3(
            "localEulerAngles", [&t] { return t.localEulerAngles(); }, [&t](glm::vec3 e) { t.SetLocalEulerAngles(e); })
        .Vector3(
            "localScale", [&t] { return t.localScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); })
        .Vector3("position", [&t] { return t.position(); });
}
// Defines a static bool whose initialiser does the registering. Its name comes from the describer,
// so each describer can be registered once per scope.
REFLECT_COMPONENT(Transform, DescribeTransform);

}  // namespace

}  // namespace engine
