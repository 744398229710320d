// One visitor over a component's data fields and its callable methods.
// Scene data fills fields through it, copies remap object references through it, dumps read it, and
// button bindings, delayed calls and table-tween completions find methods by name through it.
#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace mm {

class GameObject;
class Component;
template <class T>
class Ref;

// The optional argument of a method called by name (a button binding, a completion call).
using Arg = std::variant<std::monostate, int, float, std::string, GameObject*>;

class Reflect {
public:
    virtual ~Reflect() = default;
    virtual void field(std::string_view, int&) {}
    virtual void field(std::string_view, float&) {}
    virtual void field(std::string_view, bool&) {}
    virtual void field(std::string_view, std::string&) {}
    virtual void field(std::string_view, Vec2&) {}
    virtual void field(std::string_view, Vec3&) {}
    virtual void field(std::string_view, Color&) {}
    virtual void field(std::string_view, std::vector<int>&) {}
    virtual void field(std::string_view, std::vector<float>&) {}
    virtual void field(std::string_view, std::vector<std::string>&) {}
    virtual void field(std::string_view, std::vector<Vec2>&) {}
    virtual void field(std::string_view, std::vector<Color>&) {}
    // References to scene objects, by path in scene data.
    virtual void field(std::string_view, GameObject*&) {}
    virtual void field(std::string_view, std::vector<GameObject*>&) {}
    // NOLINTNEXTLINE(performance-unnecessary-value-param): kept by the override
    virtual void method(std::string_view, std::function<void(const Arg&)>) {}

    // A reference to a component is stored as its object; the component is looked up on that object.
    template <std::derived_from<Component> C>
    void field(std::string_view name, C*& ref);
    template <std::derived_from<Component> C>
    void field(std::string_view name, std::vector<C*>& refs);
    // A weak reference (Ref.h), filled the same way.
    template <std::derived_from<Component> C>
    void field(std::string_view name, Ref<C>& ref);
};

}  // namespace mm
