/*
 * Turns a table of named arguments into one engine tween that moves, scales or rotates an object.
 * Each public call hands its table to start() with a name, a kind and a method; Reader checks the
 * keys and fills Args, aim() works out start and end values from the object as it stands, and
 * durationOf() gives the length of a cycle. Before the tween is added, start() compares it with
 * the table tween already running for the same property, and either keeps that one or kills it.
 * Ticking, looping and delays are left to TweenEngine, the only state shared between calls.
 */
#include "platform/tween/TweenTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mm::tween {

// A bool is not taken as a number, so {"x", true} is reported as a wrong type instead of moving to
// 1.
std::optional<float> TableValue::number() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return std::nullopt;
}

// The cases follow the order of the alternatives in TableValue::Storage; a change to that order
// must be made here too.
const char* TableValue::typeName() const {
    switch (v_.index()) {
        case 0: return "a float";
        case 1: return "an int";
        case 2: return "a bool";
        case 3: return "a string";
        case 4: return "a vector";
        default: return "an object";
    }
}

namespace {

enum class Kind { Move, Scale, Rotate };
enum class Method { To, By, From };

struct Call {
    const char* name;  // for log lines
    Kind kind;
    Method method;
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Everything a table can say, read and checked once.
struct Args {
    // Empty means "not given", which differs from 0: aim() leaves an axis that was not given where
    // it is, while {"x", 0} sends it to 0.
    std::optional<float> x, y, z;
    std::optional<Vec3> vec;     // position, scale, rotation or amount
    bool missingObject = false;  // "position" named an object that isn't there
    std::optional<float> time, speed;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isLocal = false;
    std::string onComplete;
    // Tells "key absent" from "key given with a null object". Absent falls back to the tweened
    // object; a null object means nobody is called.
    bool hasCompleteTarget = false;
    GameObject* completeTarget = nullptr;
    Arg params;
};

// The key that gives all three values at once.
const char* vectorKeyOf(const Call& call) {
    // The By calls share one key whatever their kind, so "position" in a moveBy table is logged as
    // an unknown key.
    if (call.method == Method::By) return "amount";
    switch (call.kind) {
        case Kind::Move: return "position";
        case Kind::Scale: return "scale";
        case Kind::Rotate: return "rotation";
    }
    return "";
}

// Fills an Args from a table and logs what it can't use under the name of the call. It keeps a
// reference to the Call, which must outlive it.
class Reader {
public:
    explicit Reader(const Call& call) : call_(call) {}

    void wrongType(const std::string& key, const TableValue& v, const char* wanted) const {
        log(std::string("tween::") + call_.name + ": \"" + key + "\" wants " + wanted + ", got " + v.typeName() +
            "; ignored");
    }
    std::optional<float> number(const std::string& key, const TableValue& v) const {
        auto n = v.number();
        if (!n) wrongType(key, v, "a number");
        return n;
    }

    Args read(const Table& table) {
        Args a;
        // islocal first: "position" given as an object depends on it, wherever it stands in the table.
        for (auto& [k, v] : table)
            if (lower(k) == "islocal") {
                if (auto* b = std::get_if<bool>(&v.storage())) a.isLocal = *b;
                else wrongType(k, v, "a bool");
            }
        for (auto& [k, v] : table) readOne(a, lower(k), v);
        return a;
    }

private:
    // Takes the key already in lower case. Entries are read in table order, so a later valid x, y
    // or z replaces an earlier one with the same name.
    void readOne(Args& a, const std::string& key, const TableValue& v) {
        const auto& s = v.storage();
        if (key == "islocal") return;
        if (key == "x" || key == "y" || key == "z") {
            // Dropping x and y here means that for a rotation only z or the vector can count as a
            // target value, which aim() relies on when it reads them.
            if (call_.kind == Kind::Rotate && key != "z") {
                log(std::string("tween::") + call_.name + ": only \"z\" turns a 2D object; \"" + key + "\" ignored");
                return;
            }
            // The nested conditional yields a reference to the chosen field, so the number is
            // stored straight into a.x, a.y or a.z.
            if (auto n = number(key, v)) (key == "x" ? a.x : key == "y" ? a.y : a.z) = *n;
        } else if (key == vectorKey()) {
            if (auto* p = std::get_if<Vec3>(&s)) {
                a.vec = *p;
            } else if (auto* o = std::get_if<GameObject*>(&s); o && key == "position") {
                // The point is copied now, so the tween doesn't follow the other object if that
                // one moves later. A null object sets only the flag, which lets start() give up
                // without a log line.
                if (*o) a.vec = a.isLocal ? (*o)->localPosition() : (*o)->position();
                else a.missingObject = true;
            } else if (auto n = v.number(); n && key == "scale") {
                a.vec = Vec3{*n};
            } else {
                wrongType(key, v,
                          key == "position" ? "a vector or an object"
                          : key == "scale"  ? "a vector or a number"
                                            : "a vector");
            }
        } else if (key == "time") {
            a.time = number(key, v);
        } else if (key == "speed") {
            a.speed = number(key, v);
        } else if (key == "delay") {
            // A negative delay becomes 0.
            if (auto n = number(key, v)) a.delay = std::max(0.f, *n);
        } else if (key == "easetype") {
            auto* name = std::get_if<std::string>(&s);
            if (!name) return wrongType(key, v, "a name");
            if (auto e = easeByName(*name)) a.ease = *e;
            else
                log(std::string("tween::") + call_.name + ": unknown easetype \"" + *name + "\", using " +
                    easeName(a.ease));
        } else if (key == "looptype") {
            auto* name = std::get_if<std::string>(&s);
            if (!name) return wrongType(key, v, "a name");
            const std::string n = lower(*name);
            if (n == "none") {
                a.loops = 1;
            } else if (n == "loop") {
                a.loops = -1;
                a.loopType = LoopType::Restart;
            } else if (n == "pingpong") {
                a.loops = -1;
                a.loopType = LoopType::PingPong;
            } else {
                log(std::string("tween::") + call_.name + ": unknown looptype \"" + *name + "\", running once");
            }
        } else if (key == "oncomplete") {
            if (auto* name = std::get_if<std::string>(&s)) a.onComplete = *name;
            else wrongType(key, v, "a method name");
        } else if (key == "oncompletetarget") {
            if (auto* o = std::get_if<GameObject*>(&s)) {
                a.hasCompleteTarget = true;
                a.completeTarget = *o;
            } else {
                wrongType(key, v, "an object");
            }
        } else if (key == "oncompleteparams") {
            // Only these four types are accepted as the argument; a bool or a vector is logged and
            // leaves params as it was.
            if (auto* f = std::get_if<float>(&s)) a.params = *f;
            else if (auto* i = std::get_if<int>(&s)) a.params = *i;
            else if (auto* str = std::get_if<std::string>(&s)) a.params = *str;
            else if (auto* o = std::get_if<GameObject*>(&s)) a.params = *o;
            else wrongType(key, v, "an int, float, string or object");
        } else {
            log(std::string("tween::") + call_.name + ": unknown key \"" + key + "\" ignored");
        }
    }

    std::string vectorKey() const { return vectorKeyOf(call_); }

    const Call& call_;
};

// Same call, same arguments: the text a repeated call would produce again.
std::string signature(const Call& call, const Table& table) {
    // The keys are lowered and sorted so that neither their order nor their case matters, and each
    // value carries its variant index, so int 1 and float 1 differ. For example moveTo with {"Y",
    // 2}, {"x", 1.f} gives "moveTo;x=0:1,;y=1:2". String values keep their case, so "linear" and
    // "Linear" count as different arguments.
    std::vector<std::pair<std::string, std::string>> parts;
    for (auto& [k, v] : table) {
        std::string text;
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                char buf[64];
                auto num = [&](float f) {
                    // to_chars without a precision writes the shortest text that reads back as the
                    // same float, so two different values don't end up with the same text.
                    text += std::string(buf, std::to_chars(buf, buf + sizeof buf, f).ptr) + ",";
                };
                if constexpr (std::is_same_v<T, float>) num(x);
                else if constexpr (std::is_same_v<T, int>) text = std::to_string(x);
                else if constexpr (std::is_same_v<T, bool>) text = x ? "true" : "false";
                else if constexpr (std::is_same_v<T, std::string>) text = "\"" + x + "\"";
                else if constexpr (std::is_same_v<T, Vec3>) {
                    num(x.x);
                    num(x.y);
                    num(x.z);
                } else text = "@" + std::to_string(reinterpret_cast<std::uintptr_t>(x));
            },
            v.storage());
        parts.emplace_back(lower(k), std::to_string(v.storage().index()) + ":" + text);
    }
    std::sort(parts.begin(), parts.end());
    std::string sig = call.name;
    for (auto& [k, t] : parts) sig += ";" + k + "=" + t;
    return sig;
}

// Completion by name, on every behaviour of the target, as a button binding calls them.
void callOnBehaviours(GameObject& target, const std::string& method, const Arg& arg) {
    std::vector<Behaviour*> behaviours;
    for (auto& c : target.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    bool called = false;
    // callMethod stands before the ||, so every behaviour is called even after one has answered;
    // the other way round, the first success would skip the rest.
    for (auto* b : behaviours) called = b->callMethod(method, arg) || called;
    if (!called) log("tween: no behaviour on \"" + target.path() + "\" has a method \"" + method + "\"");
}

// start() also uses this to find the tween to replace, so moveTo, moveBy and moveFrom compete for
// one place on an object, while a move and a scale can run together.
Property propertyOf(Kind k) {
    switch (k) {
        case Kind::Move: return Property::Position;
        case Kind::Scale: return Property::Scale;
        case Kind::Rotate: return Property::Rotation;
    }
    return Property::None;
}

// The tween's start and end values, from the object as it is and the table's values on `axes`; gives how far
// it goes, for a speed.
float aim(Tween& tw, GameObject& obj, const Args& a, const Call& call, std::uint8_t axes) {
    // Builds the end value. The vector, or a neutral value when there is none (0 to add, 1 to
    // multiply, otherwise the current value), is overridden by single axes and then combined with
    // base. moveBy y 5 from (1, 2, 0) gives (0, 5, 0) and ends at (1, 7, 0); scaleBy x 2 on (3, 4,
    // 1) gives (2, 1, 1) and ends at (6, 4, 1).
    auto pick = [&](Vec3 base, Vec3 by, bool add, bool multiply) {
        Vec3 out = a.vec ? by : (add ? Vec3{0} : (multiply ? Vec3{1} : base));
        if (a.x) out.x = *a.x;
        if (a.y) out.y = *a.y;
        if (a.z) out.z = *a.z;
        if (add) return base + out;
        if (multiply) return base * out;
        return out;
    };
    switch (call.kind) {
        case Kind::Move: {
            tw.space = a.isLocal ? Space::Local : Space::World;
            const Vec3 from = a.isLocal ? obj.localPosition() : obj.position();
            const Vec3 to = pick(from, a.vec.value_or(Vec3{0}), call.method == Method::By, false);
            tw.axes = axes;
            tw.from = glm::vec4(from, 0);
            tw.to = glm::vec4(to, 0);
            const Vec3 d = to - from;
            return std::sqrt((axes & axis::X ? d.x * d.x : 0) + (axes & axis::Y ? d.y * d.y : 0) +
                             (axes & axis::Z ? d.z * d.z : 0));
        }
        case Kind::Scale: {
            // Scale is read as local scale, so islocal has no effect on scale calls.
            const Vec3 from = obj.localScale();
            const Vec3 to = pick(from, a.vec.value_or(Vec3{1}), false, call.method == Method::By);
            tw.axes = axes;
            tw.from = glm::vec4(from, 0);
            tw.to = glm::vec4(to, 0);
            return glm::length(Vec3{tw.to} - from);
        }
        case Kind::Rotate: {
            const bool by = call.method == Method::By;
            // rotateBy works on the local rotation whether or not islocal is given; rotateTo and
            // rotateFrom follow islocal.
            tw.space = by || a.isLocal ? Space::Local : Space::World;
            const float from = tw.space == Space::Local ? obj.localRotation() : obj.rotation();
            // Reading the vector unchecked needs z or the vector to be present; start() has
            // returned before this point when neither is.
            const float z = a.z ? *a.z : a.vec->z;
            tw.from.x = from;
            // From 30 degrees, rotateBy with z 0.5 ends at 30 + 180 = 210, a distance of 180. The
            // angle is not wrapped, so several turns, or turning the long way round, are kept.
            tw.to.x = by ? from + z * 360.f : z;  // rotateBy counts full turns
            return std::abs(tw.to.x - from);
        }
    }
    return 0;
}

// How long it takes: "time", or the distance at "speed"; 1 s when neither is given.
float durationOf(const Args& a, const Call& call, float distance) {
    // A usable speed replaces the time: a distance of 6 at speed 3 takes 2 s. A speed of 0 or less
    // falls back to the time, or to 1 s without one. A distance of 0 at a valid speed gives a
    // duration of 0.
    float duration = 1.f;
    if (a.time) duration = std::max(0.f, *a.time);
    if (a.speed) {
        if (*a.speed > 0) duration = distance / *a.speed;
        else log(std::string("tween::") + call.name + ": speed must be above 0; using the time");
    }
    return duration;
}

// Common path of all nine calls. Gives an empty handle, and adds no tween, when the object is null
// or the table holds no target value.
Handle start(GameObject* obj, const Table& table, const Call call) {
    if (!obj) return {};
    TweenEngine& engine = TweenEngine::get();
    Reader reader(call);
    const Args a = reader.read(table);

    Tween tw;
    tw.target = obj;
    tw.front = Front::Table;
    tw.property = propertyOf(call.kind);
    tw.ease = a.ease;
    tw.loops = a.loops;
    tw.loopType = a.loopType;
    tw.completeEveryCycle = a.loops == -1;
    tw.delay = a.delay;

    const bool anyAxis = a.x || a.y || a.z;
    // One bit for each axis given: x and y make 1 | 2 = 3, so z is left to whatever else moves it.
    // A vector claims all three axes, even when single ones override parts of it.
    std::uint8_t axes = (a.x ? axis::X : 0) | (a.y ? axis::Y : 0) | (a.z ? axis::Z : 0);
    if (a.vec) axes = axis::All;
    if (!anyAxis && !a.vec) {
        // Reached only when no single axis was given either; with a null "position" and an "x",
        // the tween still runs along x.
        if (a.missingObject) return {};  // a lookup that found nothing: the step does nothing, as everywhere
        const char* keys = call.kind == Kind::Rotate ? "\"z\"" : "\"x\", \"y\" or \"z\"";
        log(std::string("tween::") + call.name + ": no target value; give " + keys + " or \"" + vectorKeyOf(call) +
            "\"");
        return {};
    }
    const float distance = aim(tw, *obj, a, call, axes);
    // aim() has put the object's present values in from and the given ones in to, so swapping
    // makes the tween run from the given values back to the present ones. The distance is the same
    // either way.
    if (call.method == Method::From) std::swap(tw.from, tw.to);
    tw.duration = durationOf(a, call, distance);

    if (!a.onComplete.empty()) {
        GameObject* t = a.hasCompleteTarget ? a.completeTarget : obj;
        // The completion holds its target weakly, so a pending tween neither keeps that object
        // alive nor calls it once it is gone. lock() then keeps it alive while its methods run.
        std::weak_ptr<GameObject> weak = t ? t->weak() : std::weak_ptr<GameObject>{};
        tw.onComplete = [weak, name = a.onComplete, params = a.params] {
            if (auto target = weak.lock()) callOnBehaviours(*target, name, params);
        };
    }

    tw.tableSignature = signature(call, table);
    const Property property = tw.property;
    if (Tween* running =
            engine.findOn(*obj, [&](const Tween& t) { return t.front == Front::Table && t.property == property; })) {
        // Returning here comes before applyProgress(), so a repeated moveFrom, scaleFrom or
        // rotateFrom doesn't throw the object back to its start values midway.
        if (running->tableSignature == tw.tableSignature) return Handle(running->id);
        engine.kill(running->id, false);
    }
    // Written now instead of at the first tick, so the object already shows the given values while
    // a delay runs. It must come before add(), which moves tw away.
    if (call.method == Method::From) applyProgress(tw, 0.f);  // the object starts at the given values
    return Handle(engine.add(std::move(tw)));
}

}  // namespace

// The name in each Call appears in log lines and begins the signature, so moveTo and moveBy with
// equal tables are not taken for a repeated call.
Handle moveTo(GameObject* obj, const Table& args) { return start(obj, args, {"moveTo", Kind::Move, Method::To}); }
Handle moveBy(GameObject* obj, const Table& args) { return start(obj, args, {"moveBy", Kind::Move, Method::By}); }
Handle moveFrom(GameObject* obj, const Table& args) { return start(obj, args, {"moveFrom", Kind::Move, Method::From}); }
Handle scaleTo(GameObject* obj, const Table& args) { return start(obj, args, {"scaleTo", Kind::Scale, Method::To}); }
Handle scaleBy(GameObject* obj, const Table& args) { return start(obj, args, {"scaleBy", Kind::Scale, Method::By}); }
Handle scaleFrom(GameObject* obj, const Table& args) {
    return start(obj, args, {"scaleFrom", Kind::Scale, Method::From});
}
Handle rotateTo(GameObject* obj, const Table& args) { return start(obj, args, {"rotateTo", Kind::Rotate, Method::To}); }
Handle rotateBy(GameObject* obj, const Table& args) { return start(obj, args, {"rotateBy", Kind::Rotate, Method::By}); }
Handle rotateFrom(GameObject* obj, const Table& args) {
    return start(obj, args, {"rotateFrom", Kind::Rotate, Method::From});
}

// Works by object, not by handle, so the move, scale and rotate table tweens of the object are
// paused together.
void pauseTable(GameObject* obj) {
    if (obj) TweenEngine::get().pause(*obj, Front::Table, true);
}
void resumeTable(GameObject* obj) {
    if (obj) TweenEngine::get().pause(*obj, Front::Table, false);
}
void stopTable(GameObject* obj) {
    if (obj) TweenEngine::get().kill(*obj, Front::Table, false);
}
bool isTweeningTable(GameObject* obj) { return obj && TweenEngine::get().has(*obj, Front::Table); }

}  // namespace mm::tween
