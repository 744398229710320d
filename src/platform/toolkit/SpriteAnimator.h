// Flip-book animation: named clips of sprite frames played on the Sprite (or UI Image) of the same object.
//
// Scene data names the clips, then gives each clip's fields under its name:
//   {"type": "SpriteAnimator", "clips": ["idle", "walk"],
//    "idle.frames": ["people/kid_idle"], "walk.frames": ["people/kid_walk0", "people/kid_walk1"], "walk.fps": 10,
//    "defaultClip": "idle", "whileFlag": "Walking", "whileFlagClip": "walk"}
// Each clip: "<name>.frames" (sprite names), "<name>.fps" (default 10), "<name>.loop" (default true).
//
// Timing: play() shows frame 0 at once; every Late phase adds the frame's dt, and the frame shown is
// floor(time * fps), wrapped when looping, held on the last frame (and isPlaying false) when not.
// Following a flag: with whileFlag set, the Animator on this object (or the nearest above it) is read each Late
// phase; when the flag turns on, whileFlagClip plays, when it turns off, the default clip plays. Between changes,
// play() and stop() from code hold.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mm {

struct SpriteClip {
    std::string name;
    std::vector<std::string> frames;
    float fps = 10;
    bool loop = true;
};

class SpriteAnimator : public Component {
    MM_COMPONENT(SpriteAnimator)
public:
    SpriteAnimator() = default;
    SpriteAnimator(const SpriteAnimator& o);  // a copy has the clips and starts afresh

    std::vector<SpriteClip> clips;  // "clips" (names) and "<name>.frames/.fps/.loop"
    std::string defaultClip;        // "defaultClip"; empty: the first clip
    bool playOnAwake = true;        // "playOnAwake": the default clip starts when the object first becomes active
                                    // (or on the first Late phase, if the clips came later)
    std::string whileFlag;          // "whileFlag": an Animator flag, e.g. "Walking"; empty: no following
    std::string whileFlagClip;      // "whileFlagClip": the clip played while the flag is on, e.g. "walk"

    // Starts the clip from its first frame; an unknown name logs one line and changes nothing.
    void play(const std::string& clip);
    void play();  // the default clip
    void stop();  // holds the frame shown
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    int frameIndex() const { return frame_; }
    const SpriteClip* findClip(const std::string& name) const;
    SpriteClip& addClip(std::string name, std::vector<std::string> frames, float fps = 10, bool loop = true);

    // The Late phase step (the toolkit's system calls it); public so tools can drive it.
    void tick(float dt);
    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;

private:
    const std::string& defaultName() const;
    void show();  // writes the current frame's sprite name
    void followFlag();
    std::string current_;
    double time_ = 0;
    int frame_ = 0;
    bool playing_ = false;
    bool awoken_ = false;
    int lastFlag_ = -1;  // -1: not read yet
};

namespace toolkit {
// Adds the sprite-animator and toolkit-button system (FramePhase::Late). Idempotent; the components call it.
void install();
}  // namespace toolkit

}  // namespace mm
