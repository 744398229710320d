// The engine's built-in components: sprites, colliders, the camera, sound, particles, animator flags.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mm {

// ---- sprites

// Where a sprite's pixels come from; its size in world units follows from the image (200 px a unit).
class Sprite : public Component {
    MM_COMPONENT(Sprite)
public:
    static constexpr float kPixelsPerUnit = 200.f;
    std::string sprite;  // asset name, e.g. "goods/apple"
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    Vec2 size{0, 0};       // world units before scale; zero: taken from the image
    std::string material;  // shared material name; empty for none
    // Part of the sprite shown, in its own 0..1 coordinates (x, y from the bottom left, width, height).
    Rect clip{{0, 0}, {1, 1}};

    Vec2 worldSizeUnscaled() const;  // size, or the image's
    Rect bounds() const;             // world box around the (rotated, scaled) sprite
    void reflect(Reflect& r) override;
};

// Shared materials by name; only the texture offset is used (scrolling backgrounds).
namespace Materials {
Vec2 textureOffset(const std::string& material);
void setTextureOffset(const std::string& material, Vec2 offset);
void reset();
}  // namespace Materials

// ---- colliders

class Collider : public Component {
public:
    bool isTrigger = false;
    virtual Rect bounds() const = 0;
    virtual bool containsPoint(Vec2 world) const = 0;
};

class BoxCollider : public Collider {
    MM_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    Rect bounds() const override;
    bool containsPoint(Vec2 world) const override;
    void reflect(Reflect& r) override;
};

class PolygonCollider : public Collider {
    MM_COMPONENT(PolygonCollider)
public:
    std::vector<Vec2> points;      // local; a box of 1 x 1 when empty
    Rect bounds() const override;  // the box around the world points
    bool containsPoint(Vec2 world) const override;
    void reflect(Reflect& r) override;
    std::vector<Vec2> worldPoints() const;
};

// ---- camera

// Orthographic: shows 2 * orthographicSize world units vertically, aspect * that horizontally,
// letterboxed into the screen so that pixels stay square.
class Camera : public Component {
    MM_COMPONENT(Camera)
public:
    float orthographicSize = 5.f;
    float aspect = 0.f;  // 0: the screen's
    Color background{0.2f, 0.2f, 0.25f, 1};

    float effectiveAspect() const;
    Rect viewport() const;   // in screen pixels, origin bottom left
    Rect worldView() const;  // the visible world rectangle
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    void reflect(Reflect& r) override;

    static Camera* main();  // the first active camera of the loaded scenes
};

// ---- sound

class AudioSource : public Component {
    MM_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;
    std::string clip;  // asset name under sounds/, e.g. "click"
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.f;
    bool mute = false;
    bool stream = false;  // a long clip (music) read from its file as it plays; one streamed source sounds at a time
    bool music = false;   // "music": on the music channel; every other source is on the effects channel

    void play();
    void stop();
    bool isPlaying() const;
    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;

private:
    bool awakePlayed_ = false;
};

// ---- particles

struct Particle {
    Vec2 position, velocity;
    float rotation = 0, spin = 0;
    float age = 0, lifetime = 1;
    float size = 0.1f;
    Color color;
    int spriteIndex = 0;  // into the system's sprites
};

// A burst or stream of coloured sprite particles, simulated on the engine clock.
class ParticleSystem : public Component {
    MM_COMPONENT(ParticleSystem)
public:
    std::vector<std::string> sprites{"fx/confetti_0"};  // drawn at random per particle
    std::vector<Color> colors{Color::white()};
    int burst = 30;        // particles at play
    float rate = 0;        // particles per second while emitting
    float duration = 1.f;  // emission time
    bool loop = false;
    float lifetime = 1.5f;
    float speedMin = 1.f, speedMax = 3.f;
    float angle = 90.f, spread = 60.f;  // direction in degrees and the cone around it
    float gravity = -4.f;
    float spinMax = 360.f;
    float sizeMin = 0.1f, sizeMax = 0.2f;
    bool fade = true;
    int sortingOrder = 50;
    bool overUI = false;  // drawn over the screen's UI (celebrations over a page)
    bool playOnAwake = false;

    void play();
    void stop();  // stops emitting; live particles finish
    bool isPlaying() const;
    const std::vector<Particle>& particles() const { return particles_; }
    void simulate(float dt);  // once per frame, by the "particles" Late-phase system
    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;

private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0, carry_ = 0;
    bool awakePlayed_ = false;
};

// ---- animator flags

// Named bool flags that drive animations (the toolkit's sprite animators read them).
class Animator : public Component {
    MM_COMPONENT(Animator)
public:
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    std::vector<std::pair<std::string, bool>> history;  // every setBool, for tests
    void reflect(Reflect& r) override;

private:
    std::map<std::string, bool> flags_;
};

}  // namespace mm
