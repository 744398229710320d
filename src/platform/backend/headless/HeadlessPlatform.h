// The device without a device: a virtual screen, and a record of every effect the game asked for,
// so tests and scripted runs can read what would have been heard, opened or quit.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Platform.h"

namespace mm {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Vec2 screen = {1200, 800}) : screen_(screen) {}

    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    void playSound(AudioSource& source) override;
    void stopSound(AudioSource& source) override;
    bool isSoundPlaying(const AudioSource& source) const override;
    void releaseSound(AudioSource& source) override;
    void setListenerVolume(float v) override { volume_ = v; }
    float listenerVolume() const override { return volume_; }
    void setChannelVolume(SoundChannel c, float v) override { channels_[int(c)] = v; }
    float channelVolume(SoundChannel c) const override { return channels_[int(c)]; }

    void setOrientation(ScreenOrientation o) override { orientation = o; }
    bool internetReachable() const override { return online; }
    int localDay() const override { return day; }
    void openURL(const std::string& url) override { openedUrls.push_back(url); }
    void quit() override { quitAsked = true; }
    bool quitRequested() const override { return quitAsked; }
    void setCursorVisible(bool v) override { cursorVisible = v; }

    // ---- the record
    struct SoundEvent {
        std::string object;  // path of the source's object
        std::string clip;
        bool play;  // false: stop
    };
    // The latest events, oldest first: past kSoundRecord of them the oldest half goes, so hours of headless
    // play keep some tens of kilobytes, not a record of every sound since the start.
    static constexpr std::size_t kSoundRecord = 512;
    std::vector<SoundEvent> soundEvents;
    std::size_t soundEventsDropped = 0;
    std::vector<std::string> playedClips() const;  // clips of the play events, in order
    // "object path: clip" of every looping source still playing, sorted.
    std::vector<std::string> playingSources() const;
    std::vector<std::string> openedUrls;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool online = true;
    // A fixed day unless a test moves it, so headless runs repeat whatever the clock says.
    static constexpr int kFixedDay = 20089;  // 2025-01-01, a Wednesday
    int day = kFixedDay;
    bool quitAsked = false;
    bool cursorVisible = true;
    void clearRecord();

private:
    void record(SoundEvent e);
    Vec2 screen_;
    float volume_ = 1.f;
    float channels_[2] = {1.f, 1.f};
    std::map<const AudioSource*, bool> playing_;  // looping sources stay playing until stopped
};

}  // namespace mm
