#pragma once
// The engine's reflection hook: a component type describes its fields once,
// in its own .cpp, through a describer registered with REFLECT_COMPONENT;
// tools (the developer inspector, tests) list, read and edit those fields
// without knowing the type. A describer runs each time a tool asks and binds
// getters and setters to that one component: the fields it returns are valid
// while the component lives and are meant to be used at once, not kept.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Component;

enum class FieldKind { Float, Int, Bool, Color, Vector3, Enum, Text };

// Float, Int (and Enum as its index), Bool, Color (rgba), Vector3, Text.
using FieldValue = std::variant<float, int, bool, glm::vec4, glm::vec3, std::string>;

struct Field {
    std::string name;
    FieldKind kind = FieldKind::Float;
    std::function<FieldValue()> get;
    std::function<void(const FieldValue&)> set;  // empty: read-only
    std::vector<std::string> enumNames;          // an Enum's value names by index
    float min = 0, max = 0;                      // a slider's range when min < max

    bool editable() const { return static_cast<bool>(set); }
    FieldValue Get() const { return get(); }
    // False (and nothing changes) for a read-only field or a value of the wrong kind.
    bool Set(const FieldValue& value) const;
    // The value as text: "12.5", "true", an enum's name, "(1, 0.5, 0, 1)".
    std::string Text() const;
};

// What a describer fills. Getters/setters are plain callables of the value type.
class FieldList {
public:
    FieldList& Float(std::string name, std::function<float()> get, std::function<void(float)> set = {}, float min = 0,
                     float max = 0);
    FieldList& Int(std::string name, std::function<int()> get, std::function<void(int)> set = {});
    FieldList& Bool(std::string name, std::function<bool()> get, std::function<void(bool)> set = {});
    FieldList& Color(std::string name, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set = {});
    FieldList& Vector3(std::string name, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set = {});
    FieldList& Enum(std::string name, std::vector<std::string> names, std::function<int()> get,
                    std::function<void(int)> set = {});
    FieldList& Text(std::string name, std::function<std::string()> get);
    // Plain data members, read and written in place.
    FieldList& Bind(std::string name, float& value, float min = 0, float max = 0);
    FieldList& Bind(std::string name, int& value);
    FieldList& Bind(std::string name, bool& value);

    const std::vector<Field>& fields() const { return _fields; }
    const Field* Find(std::string_view name) const;

private:
    FieldList& Push(std::string name, FieldKind kind, std::function<FieldValue()> get,
                    std::function<void(const FieldValue&)> set);
    std::vector<Field> _fields;
};

// One described section of a component (a base class and a derived one each
// give their own).
struct DescribedComponent {
    std::string typeName;
    FieldList fields;
};

class Reflection {
public:
    using Describer = std::function<void(Component&, FieldList&)>;

    // Registers a describer for components that are (or derive from) T.
    template <class T> static bool Register(std::string typeName, void (*describe)(T&, FieldList&)) {
        Add(std::move(typeName), [describe](Component& c, FieldList& out) -> bool {
            auto* t = dynamic_cast<T*>(&c);
            if (t) describe(*t, out);
            return t != nullptr;
        });
        return true;
    }

    // Every registered section that applies to the component (a type and its
    // described bases), in registration order.
    static std::vector<DescribedComponent> Describe(Component& component);

private:
    static void Add(std::string typeName, std::function<bool(Component&, FieldList&)> match);
};

}  // namespace engine

// In a component's .cpp: REFLECT_COMPONENT(Type, DescribeType) registers the
// describer `void DescribeType(Type&, engine::FieldList&)` at start-up.
#define REFLECT_COMPONENT(Type, describe) \
    [[maybe_unused]] static const bool kReflected_##describe = ::engine::Reflection::Register<Type>(#Type, &describe)
