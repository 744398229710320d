/*
 * Plays named lists of sprite frames by writing sprite names into the object's Sprite, or its
 * ui::Image if it has no Sprite. The first activation installs one shared Late phase system, which
 * ticks the active animators and then syncs the button tints. A tick follows the flag first, then
 * turns the summed time into a frame index and writes the sprite when that index changes.
 */
#include "platform/toolkit/SpriteAnimator.h"

#include <cmath>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/ui/Image.h"

namespace mm {

// Playback state is left at its defaults, so the copy runs its own awake start and its first flag
// reading counts as a change.
SpriteAnimator::SpriteAnimator(const SpriteAnimator& o)
    : Component(o),
      clips(o.clips),
      defaultClip(o.defaultClip),
      playOnAwake(o.playOnAwake),
      whileFlag(o.whileFlag),
      whileFlagClip(o.whileFlagClip) {}

const SpriteClip* SpriteAnimator::findClip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// A clip of the same name is replaced in place, which keeps its position and so the first-clip
// default. The returned reference points into clips and is good only until that vector
// reallocates.
SpriteClip& SpriteAnimator::addClip(std::string name, std::vector<std::string> frames, float fps, bool loop) {
    for (auto& c : clips)
        if (c.name == name) {
            c = {std::move(name), std::move(frames), fps, loop};
            return c;
        }
    clips.push_back({std::move(name), std::move(frames), fps, loop});
    return clips.back();
}

const std::string& SpriteAnimator::defaultName() const {
    static const std::string none;
    if (!defaultClip.empty()) return defaultClip;
    return clips.empty() ? none : clips.front().name;
}

void SpriteAnimator::play(const std::string& name) {
    const SpriteClip* clip = findClip(name);
    if (!clip) {
        log("SpriteAnimator on \"" + (gameObject() ? gameObject()->path() : std::string("?")) + "\" has no clip \"" +
            name + "\"");
        return;
    }
    current_ = name;
    time_ = 0;
    frame_ = 0;
    // A clip with no frames becomes the current one but does not play, and the old sprite stays on
    // show.
    playing_ = !clip->frames.empty();
    show();
}

void SpriteAnimator::play() {
    if (!defaultName().empty()) play(defaultName());
}

void SpriteAnimator::stop() { playing_ = false; }

void SpriteAnimator::show() {
    const SpriteClip* clip = findClip(current_);
    if (!clip || !gameObject() || frame_ < 0 || frame_ >= int(clip->frames.size())) return;
    const std::string& name = clip->frames[std::size_t(frame_)];
    if (auto* s = gameObject()->get<Sprite>()) s->sprite = name;
    else if (auto* img = gameObject()->get<ui::Image>()) img->sprite = name;
}

void SpriteAnimator::followFlag() {
    if (whileFlag.empty() || !gameObject()) return;
    const Animator* animator = nullptr;
    for (const GameObject* o = gameObject(); o && !animator; o = o->parent()) animator = o->get<Animator>();
    if (!animator) return;
    const int on = animator->getBool(whileFlag) ? 1 : 0;
    // Acts on changes only, which lets play() and stop() hold in between. As lastFlag_ starts at
    // -1, the first reading passes even when the flag is off, and can start the default clip with
    // playOnAwake false.
    if (on == lastFlag_) return;
    lastFlag_ = on;
    const std::string& want = on ? whileFlagClip : defaultName();
    // A wanted clip that is already playing is not sent back to frame 0; one that stopped or ran
    // out starts again.
    if (!want.empty() && (want != current_ || !playing_)) play(want);
}

void SpriteAnimator::tick(float dt) {
    // Clips filled in after the object woke (scene data set after adding) start here instead.
    if (current_.empty() && playOnAwake) play();
    // Comes before the playing_ check so that a flag change can start a stopped animator.
    followFlag();
    if (!playing_) return;
    const SpriteClip* clip = findClip(current_);
    if (!clip || clip->frames.empty()) {
        playing_ = false;
        return;
    }
    if (clip->fps <= 0) return;  // holds its first frame
    const int n = int(clip->frames.size());
    time_ += dt;
    const double period = n / double(clip->fps);
    // Keeps the remainder, so a long frame doesn't upset the rhythm: 4 frames at 10 fps last 0.4
    // s, and a time of 0.45 becomes 0.05.
    if (clip->loop && time_ >= period) time_ = std::fmod(time_, period);
    // The small bias keeps a frame boundary hit by summed frame times on the later frame.
    int index = int(std::floor(time_ * clip->fps + 1e-6));
    if (clip->loop) {
        // The bias can lift a time just short of the period to n: with that clip, 0.39999999 s
        // gives index 4, which wraps to 0.
        index %= n;
    } else if (index >= n) {
        index = n - 1;
        playing_ = false;
    }
    if (index != frame_) {
        frame_ = index;
        show();
    }
}

void SpriteAnimator::reflect(Reflect& r) {
    std::vector<std::string> names;
    for (auto& c : clips) names.push_back(c.name);
    const auto before = names;
    // The names go first because the per-clip fields below are looked up under them.
    r.field("clips", names);
    if (names != before) {  // keep the data of clips that stay
        std::vector<SpriteClip> next;
        for (auto& n : names) {
            const SpriteClip* old = findClip(n);
            // Copied, not moved, so a name listed twice gets the data both times.
            next.push_back(old ? *old : SpriteClip{n, {}, 10, true});
        }
        clips = std::move(next);
    }
    for (auto& c : clips) {
        r.field(c.name + ".frames", c.frames);
        r.field(c.name + ".fps", c.fps);
        r.field(c.name + ".loop", c.loop);
    }
    r.field("defaultClip", defaultClip);
    r.field("playOnAwake", playOnAwake);
    r.field("whileFlag", whileFlag);
    r.field("whileFlagClip", whileFlagClip);
}

void SpriteAnimator::onActivityChanged(bool nowActive) {
    if (!nowActive) return;
    toolkit::install();
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) play();
    }
}

namespace toolkit {
void install() {
    static const bool done = [] {
        Engine::get().addSystem(FramePhase::Late, "toolkit", [](float dt) {
            std::vector<SpriteAnimator*> animators;
            std::vector<ToolkitButton*> buttons;
            Engine::get().forEachObject([&](GameObject& o) {
                if (o.destroyPending()) return;
                for (auto& c : o.components()) {
                    if (c->removed()) continue;
                    // Animators must be active and enabled, but buttons are gathered either way,
                    // as a disabled one still needs its tint.
                    if (auto* a = dynamic_cast<SpriteAnimator*>(c.get()); a && a->isActiveAndEnabled())
                        animators.push_back(a);
                    else if (auto* b = dynamic_cast<ToolkitButton*>(c.get())) buttons.push_back(b);
                }
            });
            for (auto* a : animators) a->tick(dt);
            for (auto* b : buttons) b->syncTint();
        });
        return true;
    }();
    (void)done;
}
}  // namespace toolkit

}  // namespace mm
