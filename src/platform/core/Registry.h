// Components by type name, so that scene data can make them. The engine's own components are added by
// registerBuiltInComponents() (platform/BuiltInComponents.h), the game's behaviours by MM_REGISTER.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mm::Registry {

using Factory = std::function<std::unique_ptr<Component>()>;
void add(const std::string& typeName, Factory make);
// nullptr for an unknown name.
std::unique_ptr<Component> make(const std::string& typeName);
bool known(const std::string& typeName);
std::vector<std::string> names();

template <class C>
struct Registrar {
    Registrar() {
        add(C::kTypeName, [] { return std::make_unique<C>(); });
    }
};

}  // namespace mm::Registry

// In a behaviour's .cpp: MM_REGISTER(ShoppingScene)
#define MM_REGISTER_CAT2(a, b) a##b
#define MM_REGISTER_CAT(a, b) MM_REGISTER_CAT2(a, b)
#define MM_REGISTER(Type) \
    static const ::mm::Registry::Registrar<Type> MM_REGISTER_CAT(mm_registrar_, __LINE__) {}
