// Button click bindings: a method called by name, with an optional argument, on the behaviours of an object.
// Scene data writes them as {"target": "@Path", "method": "levelBtn", "arg": 3}; see docs/scene-format.md.
// Components reflect their bindings with reflectBinding(s) below, so that one field description serves the
// loader, copies and dumps.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"

namespace mm {

struct MethodBinding {
    GameObject* target = nullptr;
    std::string method;
    Arg arg;
    friend bool operator==(const MethodBinding&, const MethodBinding&) = default;
};

// Calls `method` on every behaviour of the target that has it; one log line when none has (or no target).
void call(const MethodBinding& binding);
void call(const std::vector<MethodBinding>& bindings);

// A visitor that reads or writes bindings (the scene loader) implements this next to Reflect.
class BindingVisitor {
public:
    virtual ~BindingVisitor() = default;
    virtual void binding(std::string_view name, MethodBinding& b) = 0;
    virtual void bindings(std::string_view name, std::vector<MethodBinding>& bs) = 0;
};

// In a component's reflect: reflectBindings(r, "onClick", onClick). A visitor that knows no bindings sees the
// objects they point at (targets, then object arguments) as a list of references, so a copy made by
// Engine::instantiate still points into the copy.
void reflectBinding(Reflect& r, std::string_view name, MethodBinding& b);
void reflectBindings(Reflect& r, std::string_view name, std::vector<MethodBinding>& bs);

}  // namespace mm
