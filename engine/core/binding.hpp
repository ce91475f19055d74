// Field binding: each component names its scene fields and public operations once, in bind().
// The same declaration loads scene documents, copies objects, lets tests inspect fields and lets
// buttons call an operation by name with an argument.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

class Object;
class Component;

// A reference to a prefab document under content/prefabs, by name ("AI", "Coin").
struct PrefabRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const PrefabRef&, const PrefabRef&) = default;
};

// A button's or slider's call of an operation on another object's components.
struct Wiring {
    Object* target = nullptr;
    std::string call;
    // Argument as written in the document: none, a number or a string.
    std::variant<std::monostate, double, std::string> arg;
    bool empty() const { return target == nullptr || call.empty(); }
};

// The argument an operation receives.
struct OpArg {
    std::variant<std::monostate, double, std::string> value;
    int as_int() const;
    float as_float() const;
    std::string as_string() const;
};

// Visitor over a component's fields. Implementations read documents, copy, inspect.
class Binding {
public:
    virtual ~Binding() = default;

    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, vec2& v) = 0;
    virtual void field(std::string_view name, vec3& v) = 0;
    virtual void field(std::string_view name, Color& v) = 0;
    virtual void field(std::string_view name, std::vector<int>& v) = 0;
    virtual void field(std::string_view name, std::vector<float>& v) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void field(std::string_view name, std::vector<vec3>& v) = 0;
    virtual void field(std::string_view name, PrefabRef& v) = 0;
    virtual void field(std::string_view name, std::vector<PrefabRef>& v) = 0;
    virtual void field(std::string_view name, Wiring& v) = 0;
    virtual void field(std::string_view name, Object*& v) = 0;
    virtual void field(std::string_view name, std::vector<Object*>& v) = 0;

    // A reference to a component of type T on the object at a path.
    template <class T>
        requires std::is_base_of_v<Component, T>
    void field(std::string_view name, T*& v);
    template <class T>
        requires std::is_base_of_v<Component, T>
    void field(std::string_view name, std::vector<T*>& v);

    // An enum stored as its integer value.
    template <class E>
        requires std::is_enum_v<E>
    void field(std::string_view name, E& v) {
        int i = static_cast<int>(v);
        field(name, i);
        v = static_cast<E>(i);
    }

    // A public operation that the document can wire to a button, slider or text input.
    virtual void operation(std::string_view name, const std::function<void(const OpArg&)>& fn) = 0;

    // The reference field of that name (declared before) must be set: an object, a component, or a
    // list with at least one entry. A document that leaves it empty is a load error, so the script
    // never meets a missing reference.
    virtual void required(std::string_view /*name*/) {}
    // A reference field that must be set: `field` and `required` in one.
    template <class T>
    void required_field(std::string_view name, T& v) {
        field(name, v);
        required(name);
    }

protected:
    // Component references travel as object references plus a typed lookup on that object.
    struct ComponentSlot {
        std::function<Object*()> get;
        // Returns false when the object has no component of the wanted type.
        std::function<bool(Object*)> set;
        std::string type_name;
    };
    virtual void component_field(std::string_view name, ComponentSlot slot) = 0;
    virtual void component_list_field(std::string_view name, std::function<std::vector<Object*>()> get,
                                      std::function<bool(const std::vector<Object*>&)> set,
                                      std::string type_name) = 0;
};

}  // namespace ka
