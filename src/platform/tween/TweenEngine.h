// The one tween engine behind both fronts (Tween.h, TweenTable.h). Ticked once per frame in FramePhase::Tweens.
//
// Two time levels: the engine keeps each tween's elapsed time, loops and delay; a tween itself only maps eased
// progress p in 0..1 to its property (applyProgress, a pure step you can call in a test).
//
// Lifetimes:
//   | event                                  | the tween                                                     |
//   |----------------------------------------|---------------------------------------------------------------|
//   | made                                   | start values read now; first advanced in this frame's tick    |
//   |                                        | (made inside a tick, e.g. by a completion: from the next one) |
//   | delay                                  | waits once, before the first cycle; time left over goes on    |
//   | a cycle ends                           | time left over starts the next cycle (loops don't drift)      |
//   | last cycle ends                        | lands exactly on its end value, then its completion runs once |
//   | loops -1                               | never completes                                               |
//   | killed (also from inside a completion) | marked dead at once, removed when the tick ends               |
//   | its target or link object is destroyed | dropped quietly: no completion, the object is never touched   |
//   | its behaviour is destroyed or removed  | the same: a fluent tween made while a behaviour runs (its     |
//   |                                        | steps, routines, named calls, completions of its own tweens;  |
//   |                                        | Behaviour::running()) is bound to it, and its completion runs |
//   |                                        | as that behaviour, so a tween it makes there is bound too     |
//   | its Sprite component is removed        | colour tweens stop quietly                                    |
//   | paused                                 | keeps its time and values until resumed or restarted          |
//   | Engine::reset()                        | all tweens dropped; old handles stay dead                     |
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace mm::tween {

enum class LoopType { Restart, PingPong, Yoyo = PingPong };

// Which calls own a tween: pause/restart/kill of one front never touch the tweens of the other.
enum class Front : std::uint8_t { Fluent, Table };
enum class Property : std::uint8_t { None, Position, Jump, Scale, Rotation, Color, Value };
enum class Space : std::uint8_t { World, Local };

namespace axis {
constexpr std::uint8_t X = 1, Y = 2, Z = 4, All = 7;
}

// y of a jump at eased progress t: the straight line plus `jumps` arcs of `height` (negative dips below).
Vec3 jumpPoint(Vec3 from, Vec3 to, float height, int jumps, float t);

struct Tween {
    std::uint32_t id = 0;
    GameObject* target = nullptr;  // nullptr for a plain delay
    GameObject* link = nullptr;    // a second object whose destruction ends the tween
    Ref<Behaviour> owner;          // the behaviour it is bound to, when bound
    bool bound = false;
    const Component* sprite = nullptr;  // colour tweens: looked up on target each frame, never dereferenced first
    Front front = Front::Fluent;
    Property property = Property::None;
    Space space = Space::World;
    std::uint8_t axes = axis::All;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool completeEveryCycle = false;  // table loops call their completion at the end of every cycle
    bool paused = false;
    bool dead = false;
    int loops = 1;  // cycles to run; -1 for ever
    int cycle = 0;  // cycles finished
    float duration = 0;
    float delay = 0;
    double delayLeft = 0;
    double elapsed = 0;            // within the current cycle
    std::uint32_t generation = 0;  // bumped by restart, so a completion that restarts its own tween wins
    glm::vec4 from{0}, to{0};      // position and scale in xyz, rotation in x, colour in rgba
    float height = 0;
    int jumps = 1;
    std::function<void()> onComplete;
    std::function<void(float)> value;  // Property::Value
    std::string tableSignature;        // table tweens: kind, call and arguments, to spot a repeated call
};

// Writes the property of `tw` at eased progress p (0 start, 1 end). Does nothing when the target is gone.
void applyProgress(Tween& tw, float p);

class TweenEngine {
public:
    // Registers the tick, the destroy listener and the reset hook with the engine on first use.
    static TweenEngine& get();

    std::uint32_t add(Tween tw);
    // Live or not-yet-removed tween by id; nullptr once it is dead.
    Tween* find(std::uint32_t id);
    void tick(float dt);

    // By target, for one front.
    void pause(GameObject& target, Front front, bool on);
    void restart(GameObject& target, Front front);
    void kill(GameObject& target, Front front, bool complete);
    bool has(const GameObject& target, Front front) const;
    void kill(std::uint32_t id, bool complete);
    // Live tween on target matching pred (table conflicts); nullptr when none.
    Tween* findOn(const GameObject& target, const std::function<bool(const Tween&)>& pred);

    std::size_t activeCount() const;  // live tweens, paused ones included
    void clear();

private:
    TweenEngine();
    void advance(Tween& tw, double dt);
    std::function<void()> finishKill(Tween& tw, bool complete);
    // The bound behaviour is gone: the tween is dead, quietly.
    bool orphaned(Tween& tw);
    // Calls a completion as the tween's behaviour.
    static void complete(const Tween& tw, const std::function<void()>& fn);
    void flush();
    void forgetObject(GameObject& obj);
    struct Busy;

    std::vector<Tween> tweens_;   // by id, ascending
    std::vector<Tween> pending_;  // made while busy; joins tweens_ when the outermost update ends
    std::uint32_t nextId_ = 1;
    int busy_ = 0;
};

}  // namespace mm::tween
