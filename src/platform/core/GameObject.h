// Scene objects: a name, an active flag, a transform in a hierarchy, and components.
// Transforms are 2D with a z for depth: position (x, y, z), rotation about z in degrees, scale (x, y, z).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mm {

class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // ---- identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // "Root/Child/Grandchild", as scene data and dumps name objects.
    std::string path() const;
    std::weak_ptr<GameObject> weak() { return weak_from_this(); }
    bool destroyPending() const { return destroyPending_; }

    // ---- activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // ---- hierarchy
    GameObject* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless keepWorld is false.
    void setParent(GameObject* newParent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    // A direct child by name; "a/b" walks down. Inactive children are found too.
    GameObject* child(std::string_view name) const;
    // Any descendant by name, depth first.
    GameObject* findInChildren(std::string_view name) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::size_t siblingIndex() const;

    // ---- transform (local)
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    // ---- transform (world)
    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const;         // local to world
    Vec2 inverseTransformPoint(Vec2 world) const;  // world to local

    // ---- components
    template <class C>
    C* get() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* p = dynamic_cast<C*>(c.get())) return p;
        return nullptr;
    }
    template <class C>
    C* getInChildren() const {
        if (auto* c = get<C>()) return c;
        for (auto& ch : children_)
            if (auto* c = ch->getInChildren<C>()) return c;
        return nullptr;
    }
    template <class C, class... Args>
    C* add(Args&&... args) {
        return static_cast<C*>(addComponent(std::make_unique<C>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> c);
    // Removed at the end of the frame, like a destroyed object.
    void removeComponent(Component* c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- engine shortcuts the game uses
    static GameObject* Find(std::string_view name);  // active objects of the loaded scenes

private:
    friend class Engine;
    friend class Component;
    struct Affine;  // 2x3 matrix
    Affine localMatrix() const;
    Affine worldMatrix() const;
    void updateActivity();  // tell components about a change of effective activity
    void setLive(bool on);

    std::string name_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;  // survives scene loads
    bool live_ = false;        // installed in the engine: lifecycle steps run
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

template <std::derived_from<Component> C>
void Reflect::field(std::string_view name, C*& ref) {
    GameObject* obj = ref ? ref->gameObject() : nullptr;
    GameObject* before = obj;
    field(name, obj);
    if (obj != before) ref = obj ? obj->get<C>() : nullptr;
}

template <std::derived_from<Component> C>
void Reflect::field(std::string_view name, std::vector<C*>& refs) {
    std::vector<GameObject*> objs;
    for (auto* r : refs) objs.push_back(r ? r->gameObject() : nullptr);
    const auto before = objs;
    field(name, objs);
    if (objs == before) return;
    refs.clear();
    for (auto* o : objs) refs.push_back(o ? o->get<C>() : nullptr);
}

}  // namespace mm
