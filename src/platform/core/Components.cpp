/*
 * Implements the built-in components: world geometry for sprites and colliders, the camera's
 * mapping between screen and world, sound requests to the platform, particle simulation and
 * animator flags. Geometry is worked out from the owning object's transform on each call, so
 * nothing needs refreshing when the object moves. Particles advance in an engine system that the
 * first play() installs. Shared texture offsets live in one table by material name.
 */
#include "platform/core/Components.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Random.h"

namespace mm {

namespace {
Rect boxAround(const GameObject& obj, Vec2 localCenter, Vec2 localSize) {
    const Vec2 h = localSize * 0.5f;
    // Rotation can make any corner the outermost, so all four are included. A 2 x 1 box turned by
    // 90 degrees gives a world box 1 wide and 2 high.
    Rect r{obj.transformPoint(localCenter - h), obj.transformPoint(localCenter - h)};
    r.include(obj.transformPoint(localCenter + Vec2{h.x, -h.y}));
    r.include(obj.transformPoint(localCenter + h));
    r.include(obj.transformPoint(localCenter + Vec2{-h.x, h.y}));
    return r;
}
}  // namespace

// ---- Sprite

Vec2 Sprite::worldSizeUnscaled() const {
    // Both sides must be positive to override the image; {3, 0} still takes its size from the
    // image.
    if (size.x > 0 && size.y > 0) return size;
    if (sprite.empty()) return {1, 1};
    // At 200 px a unit, a 400 x 200 px image is 2 x 1 units.
    if (auto px = Assets::imageSize(sprite)) return *px / kPixelsPerUnit;
    return {1, 1};  // drawn as a placeholder of one unit
}

Rect Sprite::bounds() const {
    if (!gameObject()) return {};
    return boxAround(*gameObject(), {0, 0}, worldSizeUnscaled());
}

void Sprite::reflect(Reflect& r) {
    r.field("sprite", sprite);
    r.field("color", color);
    r.field("sortingOrder", sortingOrder);
    r.field("flipX", flipX);
    r.field("size", size);
    r.field("material", material);
    r.field("clipMin", clip.min);
    r.field("clipMax", clip.max);
}

namespace Materials {
namespace {
std::unordered_map<std::string, Vec2>& offsets() {
    static std::unordered_map<std::string, Vec2> m;
    return m;
}
}  // namespace
Vec2 textureOffset(const std::string& m) {
    // Looked up with find, so asking about an unknown material adds no entry.
    auto it = offsets().find(m);
    return it == offsets().end() ? Vec2{0, 0} : it->second;
}
void setTextureOffset(const std::string& m, Vec2 o) { offsets()[m] = o; }
void reset() { offsets().clear(); }
}  // namespace Materials

// ---- colliders

Rect BoxCollider::bounds() const { return gameObject() ? boxAround(*gameObject(), offset, size) : Rect{}; }

bool BoxCollider::containsPoint(Vec2 world) const {
    if (!gameObject()) return false;
    // Tested in the object's local space, which keeps a rotated box exact where bounds() is only
    // the upright box around it. Points on the edge count as inside.
    const Vec2 l = gameObject()->inverseTransformPoint(world) - offset;
    return std::abs(l.x) <= size.x * 0.5f && std::abs(l.y) <= size.y * 0.5f;
}

void BoxCollider::reflect(Reflect& r) {
    r.field("size", size);
    r.field("offset", offset);
    r.field("isTrigger", isTrigger);
}

std::vector<Vec2> PolygonCollider::worldPoints() const {
    std::vector<Vec2> out;
    if (!gameObject()) return out;
    static const std::vector<Vec2> unit{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (Vec2 p : points.empty() ? unit : points) out.push_back(gameObject()->transformPoint(p));
    return out;
}

Rect PolygonCollider::bounds() const {
    const auto pts = worldPoints();
    if (pts.empty()) return {};
    Rect r{pts[0], pts[0]};
    for (Vec2 p : pts) r.include(p);
    return r;
}

bool PolygonCollider::containsPoint(Vec2 world) const {
    const auto pts = worldPoints();
    bool inside = false;  // even-odd rule
    // Each step takes the edge from point j to point i, starting with the one that closes the
    // shape from last to first. With no points, size() - 1 wraps around, but the loop body never
    // runs, so j is not used.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        // Counts edges crossed to the right of the point. Only an edge whose ends lie on different
        // sides of world.y passes, so horizontal edges never reach the division. For a unit square
        // from (0, 0) and the point (0.5, 0.5), the right edge at x = 1 toggles and the left one
        // at x = 0 doesn't: one crossing, inside.
        if ((pts[i].y > world.y) != (pts[j].y > world.y) &&
            world.x < (pts[j].x - pts[i].x) * (world.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside;
}

void PolygonCollider::reflect(Reflect& r) {
    r.field("points", points);
    r.field("isTrigger", isTrigger);
}

// ---- Camera

float Camera::effectiveAspect() const {
    if (aspect > 0) return aspect;
    const Vec2 s = EngineServices::get().platform().screenSize();
    // The 1.5 stands in while the screen has no height, avoiding a division by zero.
    return s.y > 0 ? s.x / s.y : 1.5f;
}

Rect Camera::viewport() const {
    const Vec2 s = EngineServices::get().platform().screenSize();
    const float a = effectiveAspect();
    if (s.y <= 0 || s.x <= 0) return {{0, 0}, {0, 0}};
    // With aspect 1.5 on a 2000 x 1000 screen, 2 > 1.5, so the view is 1500 wide and runs from x =
    // 250 to 1750.
    if (s.x / s.y > a) {  // screen wider than the view: bars left and right
        const float w = s.y * a;
        return {{(s.x - w) * 0.5f, 0}, {(s.x + w) * 0.5f, s.y}};
    }
    // Otherwise the bars go above and below: aspect 2 on a 1000 x 1000 screen gives a height of
    // 500, from y = 250 to 750.
    const float h = s.x / a;
    return {{0, (s.y - h) * 0.5f}, {s.x, (s.y + h) * 0.5f}};
}

Rect Camera::worldView() const {
    // Only the position counts; the camera object's rotation and scale don't change the view. Size
    // 5 with aspect 1.5 shows 15 x 10 units.
    const Vec3 p = gameObject() ? gameObject()->position() : Vec3{0, 0, 0};
    return Rect::around({p.x, p.y}, {2 * orthographicSize * effectiveAspect(), 2 * orthographicSize});
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Rect vp = viewport(), view = worldView();
    const Vec2 vs = vp.size();
    // Not clamped, so a point on the letterbox bars maps outside the world view. An empty viewport
    // gives the middle of the view instead of dividing by zero.
    const float u = vs.x > 0 ? (screen.x - vp.min.x) / vs.x : 0.5f;
    const float v = vs.y > 0 ? (screen.y - vp.min.y) / vs.y : 0.5f;
    const float z = gameObject() ? gameObject()->position().z : 0;
    return {view.min.x + u * view.size().x, view.min.y + v * view.size().y, z + screen.z};
}

// The inverse of screenToWorld in x and y; the world z is ignored. Points out of view land outside
// the viewport.
Vec2 Camera::worldToScreen(Vec3 world) const {
    const Rect vp = viewport(), view = worldView();
    const Vec2 ws = view.size();
    const float u = ws.x > 0 ? (world.x - view.min.x) / ws.x : 0.5f;
    const float v = ws.y > 0 ? (world.y - view.min.y) / ws.y : 0.5f;
    return {vp.min.x + u * vp.size().x, vp.min.y + v * vp.size().y};
}

void Camera::reflect(Reflect& r) {
    r.field("orthographicSize", orthographicSize);
    r.field("aspect", aspect);
    r.field("background", background);
}

Camera* Camera::main() {
    Camera* found = nullptr;
    EngineServices::get().forEachObject([&](GameObject& o) {
        // The walk isn't cut short, so once a camera is found the remaining objects are skipped
        // here.
        if (found || !o.activeInHierarchy()) return;
        if (auto* c = o.get<Camera>(); c && c->enabled()) found = c;
    });
    return found;
}

// ---- AudioSource

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      volume(o.volume),
      mute(o.mute),
      stream(o.stream),
      music(o.music) {}

AudioSource::~AudioSource() {
    // The last moment the platform can let go of this source, since a reference kept past it would
    // dangle. A source that never joined an object has nothing to release.
    if (gameObject()) EngineServices::get().platform().releaseSound(*this);
}

void AudioSource::play() {
    // A disabled source or one on an inactive object stays silent.
    if (!isActiveAndEnabled()) return;
    EngineServices::get().platform().playSound(*this);
}

void AudioSource::stop() { EngineServices::get().platform().stopSound(*this); }
bool AudioSource::isPlaying() const { return EngineServices::get().platform().isSoundPlaying(*this); }

void AudioSource::onActivityChanged(bool nowActive) {
    if (nowActive) {
        // Happens on every activation, not just the first.
        if (playOnAwake) play();
    } else {
        stop();
    }
}

void AudioSource::reflect(Reflect& r) {
    r.field("clip", clip);
    r.field("loop", loop);
    r.field("playOnAwake", playOnAwake);
    r.field("volume", volume);
    r.field("mute", mute);
    r.field("stream", stream);
    r.field("music", music);
}

// ---- ParticleSystem

namespace {
// Particles move in a Late-phase system like the animators, there from the first play.
void installParticleStep() {
    // The static's initializer runs once, so the system is added a single time however many
    // particle systems play.
    static const bool installed = [] {
        EngineServices::get().addSystem(FramePhase::Late, "particles", [](float dt) {
            // Gathered first, so that no simulation runs while the objects are being walked.
            std::vector<ParticleSystem*> systems;
            EngineServices::get().forEachObject([&](GameObject& o) {
                if (auto* p = o.get<ParticleSystem>()) systems.push_back(p);
            });
            for (auto* p : systems) p->simulate(dt);
        });
        return true;
    }();
    (void)installed;
}
}  // namespace

void ParticleSystem::play() {
    installParticleStep();
    // Restarts the emission clock but keeps particles still alive from an earlier play.
    emitting_ = true;
    elapsed_ = 0;
    carry_ = 0;
    emit(burst);
}

void ParticleSystem::stop() { emitting_ = false; }
bool ParticleSystem::isPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleSystem::emit(int count) {
    if (!gameObject()) return;
    // Particles are placed in world space and don't follow the object once emitted.
    const Vec3 origin = gameObject()->position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {origin.x, origin.y};
        // Degrees counted from the x axis, with half the spread to each side: angle 90 and spread
        // 60 give 60 to 120, a cone pointing up.
        const float a = (angle + Random::range(-spread * 0.5f, spread * 0.5f)) * 3.14159265f / 180.f;
        const float speed = Random::range(speedMin, speedMax);
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.spin = Random::range(-spinMax, spinMax);
        p.rotation = Random::range(0.f, 360.f);
        // Lifetimes vary from 80 to 100 percent, so a burst doesn't vanish all in one frame.
        p.lifetime = lifetime * Random::range(0.8f, 1.f);
        p.size = Random::range(sizeMin, sizeMax);
        p.color = colors.empty() ? Color::white() : colors[Random::range(0, int(colors.size()))];
        // The index is 0 even when there are no sprites, so check the list before using it.
        p.spriteIndex = sprites.empty() ? 0 : Random::range(0, int(sprites.size()));
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (emitting_) {
        elapsed_ += dt;
        // The fraction of a particle left over is carried to the next frame. At rate 20 and dt
        // 0.016 each frame adds 0.32; the fourth reaches 1.28, emits one and keeps 0.28.
        carry_ += rate * dt;
        const int n = int(carry_);
        carry_ -= float(n);
        if (n > 0) emit(n);
        if (elapsed_ >= duration) {
            if (loop) {
                // Subtracting keeps the overshoot, so loops don't drift: 1.02 of a 1 second
                // duration restarts at 0.02. A step wraps at most once, however long dt is.
                elapsed_ -= duration;
                emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    // Particles emitted above take part in this same step. Velocity changes before position, so
    // gravity already acts on this frame's move.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
}

void ParticleSystem::onActivityChanged(bool nowActive) {
    if (nowActive && playOnAwake) play();
    if (!nowActive) {
        // Unlike stop(), going inactive also drops the live particles, so none reappear on
        // reactivation.
        emitting_ = false;
        particles_.clear();
    }
}

void ParticleSystem::reflect(Reflect& r) {
    r.field("sprites", sprites);
    r.field("colors", colors);
    r.field("burst", burst);
    r.field("rate", rate);
    r.field("duration", duration);
    r.field("loop", loop);
    r.field("lifetime", lifetime);
    r.field("speedMin", speedMin);
    r.field("speedMax", speedMax);
    r.field("angle", angle);
    r.field("spread", spread);
    r.field("gravity", gravity);
    r.field("spinMax", spinMax);
    r.field("sizeMin", sizeMin);
    r.field("sizeMax", sizeMax);
    r.field("fade", fade);
    r.field("sortingOrder", sortingOrder);
    r.field("overUI", overUI);
    r.field("playOnAwake", playOnAwake);
}

// ---- Animator

void Animator::setBool(const std::string& name, bool value) {
    flags_[name] = value;
    // Recorded on every call, even when the value stays the same.
    history.emplace_back(name, value);
}

bool Animator::getBool(const std::string& name) const {
    // A flag never set reads as false and isn't created by asking.
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void Animator::reflect(Reflect& r) {
    // Initial flags from scene data, as "flags": ["Walking"] for those that start true.
    std::vector<std::string> on;
    for (auto& [k, v] : flags_)
        if (v) on.push_back(k);
    // The visitor may read this list or replace it, so one call serves both saving and loading.
    r.field("flags", on);
    // Only turns flags on: one already true but absent from a loaded list stays true. These
    // changes don't enter the history.
    for (auto& k : on) flags_[k] = true;
}

}  // namespace mm
