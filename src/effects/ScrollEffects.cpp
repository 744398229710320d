/*
 * Both behaviours work from Update, by different routes: one derives the texture offset afresh
 * from the clock and keeps no running position, while the other adds a small step to wherever its
 * object is now. The material is looked up by name through the Sprite on each use, and a missing
 * Sprite comes back as an empty name.
 */
#include "effects/ScrollEffects.h"

#include <cmath>
#include <sstream>

#include <glm/trigonometric.hpp>

#include "platform/core/Components.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

using namespace mm;

MM_REGISTER(bgScrollling);
MM_REGISTER(ScrollScript);

void bgScrollling::reflect(Reflect& r) {
    r.field("speed", speed);
    r.field("savedOffset", savedOffset);
}

std::string bgScrollling::materialName() const {
    auto* s = gameObject()->get<Sprite>();
    return s ? s->material : std::string();
}

void bgScrollling::Start() {
    savedOffset = Materials::textureOffset(materialName());
    saved_ = true;
    for (const char* name : {"collision", "partical1"}) {
        GameObject* o = GameObject::Find(name);
        auto* ps = o ? o->get<ParticleSystem>() : nullptr;
        if (!ps) continue;
        ps->sortingOrder = 50;
        ps->play();
    }
}

void bgScrollling::Update() {
    const double t = Time::time() * double(speed);
    // Keeps the fraction above the floor: t = 2.75 gives 0.75, and t = -0.25 gives 0.75 too, so a
    // negative speed wraps smoothly instead of jumping at zero.
    const float u = float(t - std::floor(t));
    std::ostringstream line;
    line << "X1 :" << u;
    log(line.str());
    const std::string material = materialName();
    if (!material.empty()) Materials::setTextureOffset(material, {u, 0});
}

void bgScrollling::OnDisable() {
    if (saved_) Materials::setTextureOffset(materialName(), savedOffset);
}

void ScrollScript::reflect(Reflect& r) {
    r.field("speed", speed);
    r.field("direction", direction);
}

void ScrollScript::Update() {
    GameObject* o = gameObject();
    const Vec2 step = speed * direction * Time::deltaTime();
    // In the object's own axes: the step turns with the object (its scale doesn't stretch it).
    const float r = glm::radians(o->rotation());
    // A plain 2D rotation: at 90 degrees a step of (-3, 0) becomes (0, -3), so an object turned
    // that way drifts down.
    const Vec2 world{step.x * std::cos(r) - step.y * std::sin(r), step.x * std::sin(r) + step.y * std::cos(r)};
    o->setPosition(o->position() + Vec3{world.x, world.y, 0});
}
