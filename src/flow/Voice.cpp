/*
 * Turns a number or a page key into a clip name in the current language's pack and plays it
 * through one scene object that holds at most one waiting line. The free functions find or create
 * that object and hand it the clip. The object either plays it at once or keeps it in due_, which
 * Update checks each frame until the sound being waited for is silent.
 */
#include "flow/Voice.h"

#include "flow/Language.h"
#include "flow/SceneHelpers.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/SoundPack.h"

using namespace mm;

MM_REGISTER(Voice);

namespace voice {

namespace {
// The speaker is looked up by name on every call instead of being cached, so no pointer outlives
// the scene that owned it.
Voice& speaker() {
    GameObject* o = GameObject::Find("Voice");
    if (!o) {
        o = Engine::get().createObject("Voice");
        o->add<AudioSource>();
    }
    if (auto* v = o->get<Voice>()) return *v;
    return *o->add<Voice>();
}
}  // namespace

std::string clipOf(std::string_view key) { return soundpack::join("voices/" + language::current().language, key); }

void want() { mm::wantFile(Assets::soundPackPath("voices/" + language::current().language)); }

namespace {
// The initialiser of this constant does the registering, so no other code has to call it; the
// value itself is not read.
const bool followsTheLanguage = [] {
    language::addFollower(want);
    return true;
}();
}  // namespace

bool sayNumber(int n, std::string_view after) {
    if (n < 1 || n > kLargestNumber) return false;
    speaker().say(clipOf(std::to_string(n)), std::string(after));
    return true;
}

void sayPage(std::string_view page, std::string_view after) { speaker().say(clipOf(page), std::string(after)); }

}  // namespace voice

void Voice::say(std::string clip, std::string after) {
    // A line still waiting is overwritten, not queued: only the newest one is ever heard.
    due_ = std::move(clip);
    after_ = std::move(after);
    auto* other = after_.empty() ? nullptr : flow::soundSource(after_);
    if (!other || !other->isPlaying()) sayNow();
}

void Voice::Update() {
    if (due_.empty()) return;
    // A source that has vanished meanwhile counts as finished, so the waiting line can't hang on
    // it.
    auto* other = flow::soundSource(after_);
    if (!other || !other->isPlaying()) sayNow();
}

void Voice::sayNow() {
    auto* source = gameObject()->get<AudioSource>();
    if (!source) return;
    source->clip = std::move(due_);
    // A moved-from string may still hold text, so it is cleared explicitly: an empty due_ is what
    // tells Update that nothing waits.
    due_.clear();
    source->play();
}
