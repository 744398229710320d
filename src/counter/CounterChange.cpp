// Giving change, on the levels that have it: the customer pays with bigger notes, which land in the change
// drawer; the child taps notes from the drawer onto the customer's hand (a tap on the hand takes one back) and
// hands the change over with the check key. Right: the hand closes and the receipt comes, as after any payment.
// Too little or too much: the customer shakes their head, the notes go back into the drawer, a try is counted.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "counter/CounterCore.h"
#include "flow/Money.h"
#include "flow/Progress.h"
#include "flow/SceneHelpers.h"
#include "flow/Voice.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

using namespace mm;

namespace {
constexpr int kHandRow = 5;        // notes side by side on the hand
constexpr float kHandStep = 0.3f;  // between notes of a row; they overlap, each still hit kChangeTap wide
constexpr float kHandRowStep = 0.42f;
constexpr float kNoteFlight = 0.3f;  // seconds, drawer to hand and back
constexpr float kShakeSeconds = 0.6f;
constexpr int kHandOrder = 30;  // sorting order of the first note on the hand; later ones lie on top

void play(const char* sound) {
    if (*sound) flow::playSound(sound);
}

int valueOf(const GameObject* note) { return note ? std::atoi(note->name().c_str()) : 0; }

GameObject* makeNote(const CounterCore& counter, int value, int order) {
    GameObject* note = Engine::get().createObject(std::to_string(value));
    auto* sprite = note->add<Sprite>();
    sprite->sprite = counter.noteArt(value);
    sprite->sortingOrder = order;
    return note;
}

void setOrder(GameObject* obj, int order) {
    if (auto* s = obj ? obj->get<Sprite>() : nullptr) s->sortingOrder = order;
}

void showBoard(GameObject* board, const std::string& text) {
    if (!board) return;
    board->setActive(!text.empty());
    GameObject* amount = board->child("Amount");
    if (auto* label = amount ? amount->get<ui::Text>() : nullptr) label->text = text;
}
}  // namespace

GameObject* CounterCore::changeCell(int value) const {
    return changeDrawer ? changeDrawer->child(std::to_string(value)) : nullptr;
}

void CounterCore::handOverNotes() {
    const std::vector<int> notes = money::handedOver(totalCash);
    givenCash = 0;
    for (int v : notes) givenCash += v;
    changeDue = givenCash - totalCash;
    totalCash = 0;
    if (notes.empty()) {
        // Nothing was bought: nothing to pay and nothing to give back.
        closeDrawer(0.f);
        return;
    }
    log("Customer pays " + std::to_string(givenCash) + ", change due " + std::to_string(changeDue));
    if (changeDrawer) {
        changeDrawer->setActive(true);
        // Each cell shows its note, in the money in force.
        for (int value : money::kDenominations) {
            GameObject* cell = changeCell(value);
            GameObject* face = cell ? cell->child("Note") : nullptr;
            if (auto* sprite = face ? face->get<Sprite>() : nullptr) sprite->sprite = noteArt(value);
        }
    }
    if (customerHand) {
        customerHand->setActive(true);
        customerHand->setLocalScale({1, 1, 1});
    }
    showBoard(changeBoard, texts::get("counter.paid", {{"amount", money::format(givenCash)}}));
    voice::sayNumber(givenCash, voice::kAfterTheLine);  // once the total, said as the payment started, has been heard
    // The customer's notes fly from the purse onto their cells, a second one of a kind a little aside.
    GameObject* start = Purse ? Purse->child("100") : nullptr;
    const Vec3 from = start ? start->position() : (Purse ? Purse->position() : Vec3{0, 0, 0});
    int same = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        same = i > 0 && notes[i] == notes[i - 1] ? same + 1 : 0;
        GameObject* cell = changeCell(notes[i]);
        GameObject* note = makeNote(*this, notes[i], kHandOrder - 2);
        note->setPosition(from);
        const Vec3 to = (cell ? cell->position() : from) + Vec3{0.08f * float(same + 1), -0.06f * float(same + 1), 0};
        tween::move(note, to, 0.5f).delay(0.1f + 0.15f * float(i)).onComplete([note, cell] {
            if (cell) note->setParent(cell, true);
        });
        handedNotes_.push_back(note);
    }
}

int CounterCore::changeOnHand() const {
    int sum = 0;
    for (const GameObject* n : arrayOfChangeNotes) sum += valueOf(n);
    return sum;
}

void CounterCore::giveChange(int value) {
    GameObject* cell = changeCell(value);
    if (changeDue <= 0 || !cell || !customerHand || int(arrayOfChangeNotes.size()) >= kHandHolds) return;
    play(table_->grabSound);
    GameObject* note = makeNote(*this, value, kHandOrder);
    note->setPosition(cell->position());
    note->setParent(customerHand, true);
    arrayOfChangeNotes.push_back(note);
    layOutHand();
}

void CounterCore::takeBackChange(GameObject* note) {
    const auto it = std::find(arrayOfChangeNotes.begin(), arrayOfChangeNotes.end(), note);
    if (it == arrayOfChangeNotes.end()) return;
    arrayOfChangeNotes.erase(it);
    play(table_->grabSound);
    tween::kill(note);
    note->setParent(nullptr, true);
    GameObject* cell = changeCell(valueOf(note));
    tween::move(note, cell ? cell->position() : note->position(), kNoteFlight).onComplete([note] {
        Engine::get().destroy(note);
    });
    layOutHand();
}

namespace {
// Where the i-th note lies on the hand: rows of kHandRow from the hand's middle, the first row at the top.
Vec3 handSlot(std::size_t i) {
    const int row = int(i) / kHandRow, col = int(i) % kHandRow;
    return {(float(col) - float(kHandRow - 1) / 2.f) * kHandStep, 0.2f - kHandRowStep * float(row), 0};
}
}  // namespace

void CounterCore::layOutHand() {
    for (std::size_t i = 0; i < arrayOfChangeNotes.size(); ++i) {
        GameObject* note = arrayOfChangeNotes[i];
        setOrder(note, kHandOrder + int(i));
        tween::kill(note);
        tween::localMove(note, handSlot(i), kNoteFlight);
    }
}

// A note is hit where it lies on the hand, also while it is still on its way there: a note flying past a cell
// of the drawer must not take a tap meant for that cell.
Rect CounterCore::changeTapBox(std::size_t i) const {
    const GameObject* note = i < arrayOfChangeNotes.size() ? arrayOfChangeNotes[i] : nullptr;
    const auto* sprite = note ? note->get<Sprite>() : nullptr;
    if (!sprite || !customerHand) return {};
    const Vec3 at = customerHand->position() + handSlot(i);
    const Vec2 drawn = sprite->bounds().size();
    return Rect::around({at.x, at.y}, {std::max(drawn.x, kChangeTap), std::max(drawn.y, kChangeTap)});
}

namespace {
Rect boundsOf(const GameObject* obj) {
    const auto* sprite = obj && obj->activeInHierarchy() ? obj->get<Sprite>() : nullptr;
    return sprite ? sprite->bounds() : Rect{};
}
}  // namespace

void CounterCore::touchChange() {
    if (changeBusy_) return;
    const Vec2 at{location.x, location.y};
    // The notes lie on the hand over each other: the one whose middle is nearest the finger.
    GameObject* nearest = nullptr;
    float best = 0;
    for (std::size_t i = 0; i < arrayOfChangeNotes.size(); ++i) {
        const Rect box = changeTapBox(i);
        if (!box.contains(at)) continue;
        const Vec2 d = box.center() - at;
        if (!nearest || d.x * d.x + d.y * d.y < best) {
            nearest = arrayOfChangeNotes[i];
            best = d.x * d.x + d.y * d.y;
        }
    }
    if (nearest) {
        takeBackChange(nearest);
        return;
    }
    if (GameObject* check = changeDrawer ? changeDrawer->child("Check") : nullptr;
        check && boundsOf(check).contains(at)) {
        checkChange();
        return;
    }
    for (int value : money::kDenominations)
        if (GameObject* cell = changeCell(value); cell && boundsOf(cell).contains(at)) {
            giveChange(value);
            return;
        }
}

void CounterCore::changeTargets(std::vector<TouchTarget>& out) const {
    if (changeBusy_ || !changeDrawer) return;
    for (int value : money::kDenominations)
        if (GameObject* cell = changeCell(value); cell && cell->get<Sprite>())
            out.push_back(worldTarget(*cell, boundsOf(cell), false));
    if (GameObject* check = changeDrawer->child("Check"); check && check->get<Sprite>())
        out.push_back(worldTarget(*check, boundsOf(check), false));
    for (std::size_t i = 0; i < arrayOfChangeNotes.size(); ++i)
        out.push_back(worldTarget(*arrayOfChangeNotes[i], changeTapBox(i), false, "change back into the drawer"));
}

void CounterCore::checkChange() {
    if (changeDue <= 0 || changeBusy_) return;
    const int onHand = changeOnHand();
    log("Change given " + std::to_string(onHand) + " of " + std::to_string(changeDue));
    if (onHand == changeDue) changeRight();
    else changeWrong();
}

void CounterCore::changeRight() {
    changeDue = 0;
    flow::playSound("clink6");
    showBoard(changeBoard, "");
    for (GameObject* n : handedNotes_) Engine::get().destroy(n);
    handedNotes_.clear();
    if (changeDrawer) changeDrawer->setActive(false);
    // The hand closes over the change and goes; then the receipt, as after any payment.
    auto gone = [this] {
        for (GameObject* n : arrayOfChangeNotes) Engine::get().destroy(n);
        arrayOfChangeNotes.clear();
        if (customerHand) customerHand->setActive(false);
        showReceipt();
    };
    if (customerHand) tween::scaleTo(customerHand, Vec3{1, 0, 1}, 0.4f).onComplete(gone);
    else gone();
}

void CounterCore::changeWrong() {
    progress::slip();
    flow::playSound("tryagain");
    changeBusy_ = true;
    for (GameObject* n : std::vector<GameObject*>(arrayOfChangeNotes)) takeBackChange(n);
    auto again = [this] { changeBusy_ = false; };
    GameObject* face = frontView(currentCharacterNumber);
    if (!face) {
        tween::delay(kShakeSeconds).onComplete(again);
        return;
    }
    // No: side to side three times, dying away, and back where they stood.
    const float x = face->localPosition().x;
    tween::value(face, kShakeSeconds,
                 [face, x](float t) {
                     Vec3 p = face->localPosition();
                     p.x = x + 0.08f * std::sin(t * 6.f * std::numbers::pi_v<float>) * (1.f - t);
                     face->setLocalPosition(p);
                 })
        .ease(tween::Ease::Linear)
        .onComplete(again);
}
