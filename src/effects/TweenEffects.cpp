#include "effects/TweenEffects.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/tween/TweenTable.h"
#include "platform/ui/Canvas.h"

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

// World units as the player sees them: on a screen canvas an element's own units are reference pixels (times
// the canvas object's scale), so the arrow's step becomes what that many world units cover through the camera.
Vec2 onScreen(GameObject* obj, Vec2 by) {
    const ui::Canvas* canvas = ui::canvasOf(*obj);
    if (!canvas) return by;
    const auto a = canvas->worldToCanvas({0, 0, 0}), b = canvas->worldToCanvas({1, 0, 0});
    if (!a || !b) return by;
    return by * std::abs(b->x - a->x) * canvas->gameObject()->lossyScale().x;
}

// The arrows: to a point beside where the object starts, flattened to z 0, and back, for ever.
void bob(GameObject* obj, Vec2 by) {
    by = onScreen(obj, by);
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
    tween::scaleTo(gameObject(),
                   Table{{"x", 0.98f}, {"speed", 0.1f}, {"easeType", "linear"}, {"loopType", "pingPong"}});
}

void ScaleBtnEffect::Start() {
    tween::scaleTo(
        gameObject(),
        Table{{"x", 1.1f}, {"y", 1.1f}, {"time", 0.5f}, {"easetype", "easeOutElastic"}, {"loopType", "pingPong"}});
}

void ButtonEffect::Start() {
    turnBy(gameObject(), 5.f);
    tween::rotateTo(gameObject(),
                    Table{{"z", -5.f}, {"speed", 45.f}, {"easeType", "linear"}, {"loopType", "pingPong"}});
}

void LoopRotate::Start() {
    tween::rotateTo(gameObject(), Table{{"z", -1080.f}, {"speed", 45.f}, {"easeType", "linear"}, {"loopType", "loop"}});
}

void Rotation::Start() {
    turnBy(gameObject(), 5.f);
    tween::rotateTo(gameObject(), Table{{"z", -15000.f}, {"speed", 20.f}, {"easeType", "linear"}});
}
