// Components hang on scene objects. Behaviours (game code) are components with lifecycle steps.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Reflect.h"

namespace mm {

class GameObject;

class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}  // a copy belongs to no object yet
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Removal was asked; the component goes at the end of the frame.
    bool removed() const { return removed_; }

    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Data fields (scene data, dumps, copies) and methods callable by name.
    virtual void reflect(Reflect&) {}

protected:
    // The owning object's effective activity or this component's enabled flag changed.
    virtual void onActivityChanged(bool /*nowActive*/) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool wasActive_ = false;  // last activity reported through onActivityChanged
    bool removed_ = false;    // removal asked; happens at the end of the frame
};

// Boilerplate every concrete component needs: its type name and its copy.
#define MM_COMPONENT(Type)                                                                            \
public:                                                                                               \
    static constexpr const char* kTypeName = #Type;                                                   \
    const char* typeName() const override { return kTypeName; }                                       \
    std::unique_ptr<::mm::Component> clone() const override { return std::make_unique<Type>(*this); } \
                                                                                                      \
private:

}  // namespace mm
