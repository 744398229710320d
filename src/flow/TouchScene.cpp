/*
 * Does the shared work of dragging one object with a finger. Pointer events reach a scene's own
 * steps only while the game is Playing, and those steps have touchDown(), grab() and follow() to
 * build on, with drop() or putBack() to end the drag. The link between them is selectedItem, which
 * grab() sets and both endings clear. The free functions at the end handle the pointing hand and
 * the walking flag.
 */
#include "flow/TouchScene.h"

#include "flow/GamePlay.h"
#include "platform/core/Components.h"
#include "platform/core/DragFollow.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

using namespace mm;

namespace flow {

namespace {
bool playing() { return GamePlay::gameStates == GameState::Playing; }

Vec2 touchPoint() { return Engine::get().input().pointerPosition(); }

void addSortingOrder(GameObject* obj, int delta) {
    if (auto* s = obj ? obj->get<Sprite>() : nullptr) s->sortingOrder += delta;
}

const Sprite* spriteOf(const GameObject* obj) { return obj ? obj->get<Sprite>() : nullptr; }
}  // namespace

void TouchScene::OnPointerDown() {
    if (playing()) OnTouchBegin();
}
void TouchScene::OnPointerHeld() {
    if (playing()) OnTouchMoved();
}
void TouchScene::OnPointerUp() {
    if (playing()) OnTouchEnded();
}

bool TouchScene::touchDown() {
    if (!myCamera) return false;
    const Vec3 w = myCamera->screenToWorld({touchPoint(), 0});
    location = {w.x, w.y, 0};
    return true;
}

// `obj` must not be null. End one drag before the next grab: grabbing the same object twice would
// raise it by 200, and putBack takes off only 100.
void TouchScene::grab(GameObject* obj) {
    selectedItem = obj;
    previousPosition = obj->position();
    addSortingOrder(obj, 100);
    if (myCamera) offset = grabOffset(*obj, myCamera);
}

bool TouchScene::follow() {
    if (!selectedItem || !myCamera) return false;
    curScreenPoint = {touchPoint(), 0};
    curPosition = followFinger(offset, myCamera);
    selectedItem->setPosition(curPosition);
    return true;
}

// Only the area needs a sprite here, since the held object is tested by its position alone;
// heldOverlaps needs one on both.
bool TouchScene::heldInside(const GameObject* area) const {
    const Sprite* a = spriteOf(area);
    if (!a || !selectedItem) return false;
    const Vec3 p = selectedItem->position();
    return a->bounds().contains({p.x, p.y});
}

bool TouchScene::heldOverlaps(const GameObject* area) const {
    const Sprite* a = spriteOf(area);
    const Sprite* held = spriteOf(selectedItem);
    return a && held && a->bounds().overlaps(held->bounds());
}

// The object keeps its raised sorting order and its place, so the caller has to settle both. Null
// when nothing was held.
GameObject* TouchScene::drop() {
    GameObject* held = selectedItem;
    selectedItem = nullptr;
    return held;
}

bool TouchScene::putBack() {
    if (!selectedItem) return false;
    addSortingOrder(selectedItem, -100);
    selectedItem->setPosition(previousPosition);
    selectedItem = nullptr;
    return true;
}

void showIndicator(GameObject* hand, Vec3 from, Vec3 to, std::optional<float> degrees) {
    if (!hand) return;
    // The hand's earlier loops were only paused; they would fight the new one if ever resumed.
    tween::kill(hand);
    hand->setActive(true);
    // Placed before the move starts, because the loop runs from where the hand stands. Without
    // `degrees` the hand keeps its last rotation.
    hand->setPosition(from);
    if (degrees) hand->setRotation(*degrees);
    tween::move(hand, to, 0.5f).loops(-1);
}

void hideIndicator(GameObject* hand) {
    if (!hand) return;
    hand->setActive(false);
    tween::pause(hand);
}

void setWalking(GameObject* figure, bool on) {
    if (auto* a = figure ? figure->get<Animator>() : nullptr) a->setBool("Walking", on);
}

}  // namespace flow
