#include "effects/TweenEffects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/tween/TweenTable.h"

using namespace mm;
using tween::Table;

MM_REGISTER(UpArrowEffect);
MM_REGISTER(DownArrowEffect);
MM_REGISTER(RightArrowEffect);
MM_REGISTER(LeftArrowEffect);
MM_REGISTER(ArrowEffect);
MM_REGISTER(ScaleBtnEffect);
MM_REGISTER(ButtonEffect);
MM_REGISTER(LoopRotate);
MM_REGISTER(Rotation);

namespace {

// The arrows: to a point beside where the object starts, flattened to z 0, and back, for ever.
void bob(GameObject* obj, Vec2 by) {
    const Vec3 p = obj->position();
    tween::moveTo(obj, Table{{"position", Vec3{p.x + by.x, p.y + by.y, 0}},
                             {"time", 0.5f},
                             {"easeType", "easeOutSine"},
                             {"loopType", "pingPong"}});
}

void turnBy(GameObject* obj, float degrees) { obj->setRotation(obj->rotation() + degrees); }

}  // namespace

void UpArrowEffect::Start() { bob(gameObject(), {0, 0.2f}); }
void DownArrowEffect::Start() { bob(gameObject(), {0, -0.2f}); }
void RightArrowEffect::Start() { bob(gameObject(), {-0.2f, 0}); }
void LeftArrowEffect::Start() { bob(gameObject(), {0.2f, 0}); }

void ArrowEffect::Start() {
    tween::scaleTo(gameObject(), Table{{"x", 0.98f}, {"speed", 0.1f}, {"easeType", "linear"}, {"loopType", "pingPong"}});
}

void ScaleBtnEffect::Start() {
    tween::scaleTo(gameObject(), Table{{"x", 1.1f},
                                       {"y", 1.1f},
                                       {"time", 0.5f},
                                       {"easetype", "easeOutElastic"},
                                       {"loopType", "pingPong"}});
}

void ButtonEffect::Start() {
    turnBy(gameObject(), 5.f);
    tween::rotateTo(gameObject(), Table{{"z", -5.f}, {"speed", 45.f}, {"easeType", "linear"}, {"loopType", "pingPong"}});
}

void LoopRotate::Start() {
    tween::rotateTo(gameObject(), Table{{"z", -1080.f}, {"speed", 45.f}, {"easeType", "linear"}, {"loopType", "loop"}});
}

void Rotation::Start() {
    turnBy(gameObject(), 5.f);
    tween::rotateTo(gameObject(), Table{{"z", -15000.f}, {"speed", 20.f}, {"easeType", "linear"}});
}
