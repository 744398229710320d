// What a grown-up sets in the grown-ups' corner, kept in the settings store: the music and effects volumes,
// relaxed play (no shop clock and no patience bar, stars by the slips made) and the play-time reminder. The
// checkout's kind is Checkout.h's. Read where they act, so a change holds from the next scene on.
#pragma once

namespace grownups {

inline constexpr const char* kMusicVolume = "MusicVolume";      // percent, 0 to 100; absent: 100
inline constexpr const char* kEffectsVolume = "EffectsVolume";  // percent, 0 to 100; absent: 100
inline constexpr const char* kRelaxed = "Relaxed";              // 1: relaxed play
inline constexpr const char* kBreakMinutes = "BreakMinutes";    // 0 (off), 15, 30 or 45

inline constexpr int kVolumeStep = 25;
inline constexpr int kBreakChoices[] = {0, 15, 30, 45};

int musicVolume();
int effectsVolume();
// Stores the volume (clamped to 0..100) and applies it at once.
void setMusicVolume(int percent);
void setEffectsVolume(int percent);
// The stored volumes to the device's two channels; at start-up and after each change.
void applyVolumes();

bool relaxed();
void setRelaxed(bool on);

// The reminder's minutes, one of kBreakChoices (a stored value that is not one reads as off).
int breakMinutes();
void setBreakMinutes(int minutes);

}  // namespace grownups
