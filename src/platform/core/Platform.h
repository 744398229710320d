// What the engine asks of the device. The SDL backend does it for real; the headless backend records it.
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace mm {

class AudioSource;

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

class Platform {
public:
    virtual ~Platform() = default;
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
    // One looping music track that plays on across scene loads; the same clip again keeps it going.
    virtual void playMusic(const std::string& clip) = 0;
    virtual void stopMusic() = 0;

    // ---- device
    virtual void setOrientation(ScreenOrientation o) = 0;
    virtual bool internetReachable() const = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual void setCursorVisible(bool /*visible*/) {}
};

}  // namespace mm
