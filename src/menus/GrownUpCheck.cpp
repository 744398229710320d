/*
 * Shows a random digit task and reports the outcome through one of two callbacks. ask draws the
 * key layout and the answer, and activates the object; key presses then advance tapped_ through
 * answer_. A wrong key, a press elsewhere, Cancel or the completed sequence all end in decide,
 * which closes the check before running the matching callback.
 */
#include "menus/GrownUpCheck.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

using namespace mm;

MM_REGISTER(GrownUpCheck);

namespace {
// A draw of k distinct values from 0..n-1, in the order drawn (a partial shuffle on the engine's generator).
std::vector<int> drawDistinct(int n, int k) {
    // Step i swaps slot i with itself or a later slot, so values already drawn stay put and none
    // can repeat. k must not exceed n, or resize would pad the result with zeros.
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    for (int i = 0; i < k; ++i) std::swap(v[std::size_t(i)], v[std::size_t(Random::range(i, n))]);
    v.resize(std::size_t(k));
    return v;
}
}  // namespace

std::string GrownUpCheck::word(int digit) {
    // Anything outside 0 to 9 gives an empty word instead of a lookup of a text that isn't a
    // digit's.
    return digit >= 0 && digit <= 9 ? mm::texts::get("digit." + std::to_string(digit)) : "";
}

void GrownUpCheck::reflect(Reflect& r) {
    r.field("task", task);
    r.field("keys", keys);
    r.field("numbers", numbers);
    r.method("Cancel", [this](const Arg&) { Cancel(); });
}

void GrownUpCheck::Awake() {
    if (keys.size() != std::size_t(kKeys))
        log("GrownUpCheck: " + std::to_string(keys.size()) + " keys, not " + std::to_string(kKeys) +
            "; the check can't be passed");
    // Decided on the press, not the click: where the finger goes after it (a slide, a hold) changes nothing.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) keys[i]->addPressListener([this, i] { pressedKey(int(i)); });
}

void GrownUpCheck::Update() {
    // A key's listener has already set keyPressed_ when this runs, so only a press that no key
    // took fails the check. The flag is cleared every frame to keep one key press from excusing a
    // later miss.
    if (asking_ && Engine::get().input().wentDown() && !keyPressed_) decide(false);
    keyPressed_ = false;
}

void GrownUpCheck::ask(std::function<void()> passed, std::function<void()> failed) {
    passed_ = std::move(passed);
    failed_ = std::move(failed);
    asking_ = true;
    tapped_ = 0;
    // Drawing all ten gives a full permutation: every digit stands on exactly one key, so any
    // answer can be tapped.
    const std::vector<int> order = drawDistinct(kKeys, kKeys);
    std::copy(order.begin(), order.end(), digitOnKey_.begin());
    // The clamp keeps the draw valid whatever the scene sets: 0 becomes 1 digit and 12 becomes 10.
    // The answer is never empty, which pressedKey relies on when it reads answer_[0].
    answer_ = drawDistinct(kKeys, std::clamp(numbers, 1, kKeys));
    std::string words;
    for (int d : answer_) words += std::string(words.empty() ? "" : ", ") + word(d);
    if (task) task->text = mm::texts::get("check.task", {{"numbers", words}});
    for (std::size_t i = 0; i < keys.size() && i < std::size_t(kKeys); ++i) {
        GameObject* label = keys[i] ? keys[i]->gameObject()->child(std::size_t{0}) : nullptr;
        if (auto* t = label ? label->get<ui::Text>() : nullptr) t->text = std::to_string(digitOnKey_[i]);
    }
    gameObject()->setActive(true);
}

void GrownUpCheck::pressedKey(int key) {
    // Set even when nothing is being asked, and before any decision, so Update doesn't take the
    // same press for a miss.
    keyPressed_ = true;
    if (!asking_) return;
    // With the answer 7, 2, 5, 1 and tapped_ at 2, only the key showing 5 goes on. The key count
    // is compared first, so an index past the ten digits is never looked up.
    if (keys.size() != std::size_t(kKeys) || digitOnKey_[std::size_t(key)] != answer_[tapped_]) return decide(false);
    if (++tapped_ == answer_.size()) decide(true);
}

void GrownUpCheck::Cancel() {
    if (asking_) decide(false);
}

void GrownUpCheck::decide(bool passed) {
    asking_ = false;
    gameObject()->setActive(false);
    // The chosen callback is moved out and both members are emptied before it runs. A callback may
    // therefore call ask again without its new callbacks being wiped here.
    auto next = std::move(passed ? passed_ : failed_);
    passed_ = nullptr;
    failed_ = nullptr;
    if (next) next();
}

// Without a check the action is dropped, never run; an empty `otherwise` then means that nothing
// happens at all.
void afterGrownUpCheck(GrownUpCheck* check, std::function<void()> action, std::function<void()> otherwise) {
    if (check) check->ask(std::move(action), std::move(otherwise));
    else if (otherwise) otherwise();
}
