/*
 * Keeps a tree of objects in which parents own their children and parent_ is a plain pointer back.
 * Only local transforms are stored; world values are worked out on each call by walking up the
 * parents, so moving a parent needs no update below it. setActive, setEnabled and setParent all
 * end in updateActivity, which tells components of a change in effective activity, and only once
 * the object is live.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineServices.h"

namespace mm {

// 2D affine transform: [a c tx; b d ty].
struct GameObject::Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // The right-hand matrix acts first: parent * local takes a point out of the child's space,
    // then through the parent's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        const float det = a * d - b * c;
        // The identity returned here makes setPosition under such a parent store the world x and y
        // as the local ones.
        if (std::abs(det) < 1e-12f) return {};  // a zero scale somewhere up the chain: nothing sensible to invert
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    updateActivity();
}

// Each component's wasActive_ holds what it was last told, so a call that changes nothing for it
// is silent. It is set before the callback, so a nested call from inside the callback doesn't
// repeat the news. The loops go by index because a callback may add components or children, and a
// growing vector would invalidate iterators.
void GameObject::updateActivity() {
    if (!live_) return;
    const bool active = activeInHierarchy();
    // Components first, then children, as a depth-first walk of the tree.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->removed_) continue;
        const bool now = active && c->enabled_;
        if (now != c->wasActive_) {
            c->wasActive_ = now;
            c->onActivityChanged(now);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateActivity();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A component not yet added to an object just keeps the flag; addComponent looks at it later.
    if (gameObject_) gameObject_->updateActivity();
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::child(std::string_view name) const {
    // For "a/b/c" the head is "a" and the search goes on in that child with "b/c". The first child
    // named "a" decides: a later sibling of the same name isn't tried.
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (auto& c : children_)
        if (c->name_ == head) return slash == std::string_view::npos ? c.get() : c->child(name.substr(slash + 1));
    return nullptr;
}

GameObject* GameObject::findInChildren(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* f = c->findInChildren(name)) return f;
    }
    return nullptr;
}

std::size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

// Scale, then rotation, then the move. With scale (2, 1), rotation 90 and position (5, 0), the
// point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
GameObject::Affine GameObject::localMatrix() const {
    const float r = localRotation_ * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
            cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

GameObject::Affine GameObject::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 GameObject::position() const {
    const Vec2 p = parent_ ? parent_->worldMatrix().apply({localPosition_.x, localPosition_.y})
                           : Vec2{localPosition_.x, localPosition_.y};
    // Depth is a plain sum of the local z values up the chain; scale and rotation don't touch it.
    return {p.x, p.y, parent_ ? parent_->position().z + localPosition_.z : localPosition_.z};
}

void GameObject::setPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    // Under a parent at (10, 0) with scale 2, world (14, 6) is stored as local (2, 3).
    const Vec2 l = parent_->worldMatrix().inverse().apply({p.x, p.y});
    localPosition_ = {l.x, l.y, p.z - parent_->position().z};
}

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
void GameObject::setRotation(float degrees) { localRotation_ = parent_ ? degrees - parent_->rotation() : degrees; }

Vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec2 GameObject::transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
Vec2 GameObject::inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before anything moves, since all four depend on the old parent.
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    const bool wasActive = activeInHierarchy();

    // Holds the object through the move: erasing it from the old parent's list may drop the only
    // other reference. The object must already be owned by a shared_ptr, or this throws.
    std::shared_ptr<GameObject> self = shared_from_this();
    EngineServices& e = EngineServices::get();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), self));
    } else if (live_) {  // only live objects are roots: one being built for a scene isn't searched for
        e.removeRoot(self);
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(self);
    } else if (live_) {
        e.addRoot(self);
    }
    const bool becameLive = newParent && newParent->live_ && !live_;
    if (becameLive) setLive(true);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives 3 locally; under a scale of about
        // zero the world value is kept as it is.
        auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes last so that callbacks see the finished tree and transform. A newly live object needs
    // it even when its activity is the same as before, because updateActivity did nothing while it
    // wasn't live.
    if (becameLive || wasActive != activeInHierarchy()) updateActivity();
}

// Only marks the whole subtree; callers run updateActivity afterwards to tell the components.
void GameObject::setLive(bool on) {
    live_ = on;
    for (auto& c : children_) c->setLive(on);
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // The component is already in the list, so its callback can find it through get(). On an
    // object that isn't live the callback waits for updateActivity.
    if (live_ && activeInHierarchy() && raw->enabled_) {
        raw->wasActive_ = true;
        raw->onActivityChanged(true);
    }
    return raw;
}

void GameObject::removeComponent(Component* c) {
    if (!c || c->gameObject_ != this || c->removed_) return;
    // From here get() and updateActivity pass over it, though it stays in memory until the engine
    // takes it out, so a component may remove itself from its own callback. A second removal
    // returns above.
    c->removed_ = true;
    EngineServices::get().removeLater(weak_from_this(), c);
}

GameObject* GameObject::Find(std::string_view name) { return EngineServices::get().find(name); }

}  // namespace mm
