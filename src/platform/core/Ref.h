// A scene field that may outlive what it names: the object is held weakly and, for a component, the object is
// asked on every use whether it still carries that component. get() is nullptr once the object is freed or the
// component removed, so a field checked on use can never reach freed memory:
//
//   mm::Ref<mm::AudioSource> soundSource;                // reflect: r.field("soundSource", soundSource)
//   if (auto* s = soundSource.get()) s->setEnabled(true);
//
// An object destroyed during a frame stays reachable until the end of that frame's destroys (Engine.h), as
// with a raw pointer; a removed component is gone from the moment its removal is asked.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/GameObject.h"

namespace mm {

// T is GameObject or a component class; it may be incomplete where a Ref is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { *this = p; }
    Ref& operator=(T* p) {
        GameObject* obj = objectOf(p);
        object_ = obj ? obj->weak() : std::weak_ptr<GameObject>();
        if constexpr (!std::is_same_v<T, GameObject>) component_ = p;
        return *this;
    }

    T* get() const {
        auto obj = object_.lock();
        if (!obj) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return obj.get();
        } else {
            // Matched by address among the live components, then cast from the live one: the stored
            // pointer is never followed.
            for (auto& c : obj->components())
                if (c.get() == component_ && !c->removed()) return dynamic_cast<T*>(c.get());
            return nullptr;
        }
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    static GameObject* objectOf(T* p) {
        if constexpr (std::is_same_v<T, GameObject>) return p;
        else return p ? p->gameObject() : nullptr;
    }
    std::weak_ptr<GameObject> object_;
    const Component* component_ = nullptr;
};

// Scene data fills a Ref like a plain reference: by the object's path, the component looked up on it.
template <std::derived_from<Component> C>
void Reflect::field(std::string_view name, Ref<C>& ref) {
    C* now = ref.get();
    field(name, now);
    if (now != ref.get()) ref = now;
}

}  // namespace mm
