// Table tweens: one call with a table of named arguments, as scene effects and menus start them.
//
//   tween::moveTo(scanner, {{"x", .238f}, {"y", -.916f}, {"islocal", true}, {"time", 1.f}, {"delay", .5f},
//                           {"easetype", "linear"}, {"oncomplete", "Reached"}, {"oncompletetarget", lid}});
//
// A Table is a plain list of (key, value) pairs, so a JSON object in a scene file maps onto it one to one.
// Keys and the names given as values ("linear", "pingPong") are matched without regard to case.
//
//   | key               | value                    | meaning                                                      |
//   |-------------------|--------------------------|--------------------------------------------------------------|
//   | x, y, z           | number                   | moveTo/From: coordinate; moveBy: offset; scaleTo/From: scale; |
//   |                   |                          | scaleBy: factor; rotateTo/From: z in degrees;                |
//   |                   |                          | rotateBy: z in full turns (1 = 360 degrees). Axes not given  |
//   |                   |                          | are left alone.                                              |
//   | position          | Vec3 or GameObject*      | moveTo/From: the point, or that object's position            |
//   | scale             | Vec3 or number           | scaleTo/From: the scale; a number is uniform                 |
//   | rotation          | Vec3                     | rotateTo/From: its z, in degrees                             |
//   | amount            | Vec3                     | moveBy: offset; scaleBy: factors; rotateBy: z in full turns  |
//   | time              | seconds                  | duration of one cycle; 1 s when neither time nor speed       |
//   | speed             | units per second         | duration = distance / speed (degrees for rotations); wins   |
//   |                   |                          | over time                                                    |
//   | delay             | seconds                  | once, before the first cycle                                 |
//   | easetype          | name                     | as Ease.h; default easeOutQuad; an unknown name is logged    |
//   |                   |                          | and the default used                                         |
//   | looptype          | none, loop, pingPong     | loop: restarts from the start values for ever; pingPong: to  |
//   |                   |                          | the target and back for ever; none (default): once           |
//   | islocal           | bool                     | positions and rotateTo in the parent's space; default world  |
//   | oncomplete        | method name              | called with callMethod on every behaviour of the completion  |
//   |                   |                          | target: once when the tween ends; with a loop type, at the   |
//   |                   |                          | end of every cycle (every leg of a ping-pong), so a looping  |
//   |                   |                          | effect can count its cycles                                  |
//   | oncompletetarget  | GameObject*              | where oncomplete is called; default the tweened object       |
//   | oncompleteparams  | int, float, string, obj  | the argument of that call                                    |
//
// A repeated call: a new table tween of the same kind (move, scale, rotate) on an object replaces the one
// running there; if the running one was made with the very same call and arguments, it is kept (paused or not)
// and the new call changes nothing, so an effect that starts its tween again doesn't stack pulses.
// Unknown keys and values of the wrong type are logged and ignored. A null object does nothing.
// Start values are read when the call is made. pauseTable/resumeTable/stopTable see only table tweens.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace mm {
class GameObject;
}

namespace mm::tween {

class TableValue {
public:
    using Storage = std::variant<float, int, bool, std::string, Vec3, GameObject*>;
    TableValue(float v) : v_(v) {}
    TableValue(double v) : v_(static_cast<float>(v)) {}
    TableValue(int v) : v_(v) {}
    TableValue(bool v) : v_(v) {}
    TableValue(const char* v) : v_(std::string(v ? v : "")) {}
    TableValue(std::string_view v) : v_(std::string(v)) {}
    TableValue(std::string v) : v_(std::move(v)) {}
    TableValue(Vec3 v) : v_(v) {}
    TableValue(GameObject* v) : v_(v) {}
    TableValue(std::nullptr_t) : v_(static_cast<GameObject*>(nullptr)) {}

    const Storage& storage() const { return v_; }
    std::optional<float> number() const;  // float or int
    const char* typeName() const;
    friend bool operator==(const TableValue&, const TableValue&) = default;

private:
    Storage v_;
};

using Table = std::vector<std::pair<std::string, TableValue>>;

// ---- start a table tween; the handle is the tween's (or, for a repeated call, the one kept running)
Handle moveTo(GameObject* obj, const Table& args);
Handle moveBy(GameObject* obj, const Table& args);
Handle moveFrom(GameObject* obj, const Table& args);  // jumps to the given values, tweens back to where it was
Handle scaleTo(GameObject* obj, const Table& args);
Handle scaleBy(GameObject* obj, const Table& args);
Handle scaleFrom(GameObject* obj, const Table& args);
Handle rotateTo(GameObject* obj, const Table& args);
Handle rotateBy(GameObject* obj, const Table& args);
Handle rotateFrom(GameObject* obj, const Table& args);

// ---- the table tweens of one object
void pauseTable(GameObject* obj);
void resumeTable(GameObject* obj);
void stopTable(GameObject* obj);  // killed where they are, no completion
bool isTweeningTable(GameObject* obj);

}  // namespace mm::tween
