// What the engine asks of the device. The SDL backend does it for real; the headless backend records it.
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace mm {

class AudioSource;

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

// The edges of the screen the device keeps for itself (a notch, rounded corners), in screen pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The two volumes a grown-up sets apart, under the listener volume: the music, and every other sound.
enum class SoundChannel { Effects = 0, Music = 1 };

class Platform {
public:
    virtual ~Platform() = default;
    // What the device reported last (the web page from the browser's safe-area insets; a run from --insets).
    const Insets& safeInsets() const { return safeInsets_; }
    void setSafeInsets(Insets insets) { safeInsets_ = insets; }
    // The screen without its insets, origin bottom left.
    Rect safeArea() const {
        const Vec2 s = screenSize();
        return {{safeInsets_.left, safeInsets_.bottom}, {s.x - safeInsets_.right, s.y - safeInsets_.top}};
    }
    // Screen size in pixels (the virtual screen when headless).
    virtual Vec2 screenSize() const = 0;

    // ---- audio
    virtual void playSound(AudioSource& source) = 0;
    virtual void stopSound(AudioSource& source) = 0;
    virtual bool isSoundPlaying(const AudioSource& source) const = 0;
    // The source is going away: forget it.
    virtual void releaseSound(AudioSource& source) = 0;
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
    // 0..1, applied to the sources of that channel (AudioSource::music), playing ones included.
    virtual void setChannelVolume(SoundChannel channel, float volume) = 0;
    virtual float channelVolume(SoundChannel channel) const = 0;

    // ---- device
    virtual void setOrientation(ScreenOrientation o) = 0;
    virtual bool internetReachable() const = 0;
    // Days since 1970-01-01 in the device's local time: what "today" is to the play-time count.
    virtual int localDay() const = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual void setCursorVisible(bool /*visible*/) {}

private:
    Insets safeInsets_;
};

}  // namespace mm
