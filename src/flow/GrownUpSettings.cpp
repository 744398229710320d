/*
 * Reads and writes the grown-ups' choices straight through the settings store, with no copy kept
 * here. Only the volumes need pushing on, to the device's sound channels, at start-up and after
 * each change.
 */
#include "flow/GrownUpSettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Startup.h"
#include "platform/settings/Settings.h"

namespace grownups {

namespace {
// Clamped on reading too, so a stored 250 gives 100.
int percent(const char* key) { return std::clamp(mm::Settings::store().getInt(key, 100), 0, 100); }

const bool registered = [] {
    mm::Startup::addStep("volumes", [](const mm::Startup::Options&, std::string&) {
        applyVolumes();
        return true;
    });
    return true;
}();
}  // namespace

int musicVolume() { return percent(kMusicVolume); }
int effectsVolume() { return percent(kEffectsVolume); }

void setMusicVolume(int p) {
    mm::Settings::store().setInt(kMusicVolume, std::clamp(p, 0, 100));
    // Must follow the store write, since applyVolumes() reads the volumes back from there.
    applyVolumes();
}

void setEffectsVolume(int p) {
    mm::Settings::store().setInt(kEffectsVolume, std::clamp(p, 0, 100));
    applyVolumes();
}

void applyVolumes() {
    mm::Platform& device = mm::Engine::get().platform();
    // The cast comes before the division: 75 gives 0.75, where whole numbers would give 0.
    device.setChannelVolume(mm::SoundChannel::Music, float(musicVolume()) / 100.f);
    device.setChannelVolume(mm::SoundChannel::Effects, float(effectsVolume()) / 100.f);
}

bool relaxed() { return mm::Settings::store().getInt(kRelaxed, 0) == 1; }
void setRelaxed(bool on) { mm::Settings::store().setInt(kRelaxed, on ? 1 : 0); }

int breakMinutes() {
    const int m = mm::Settings::store().getInt(kBreakMinutes, 0);
    return std::find(std::begin(kBreakChoices), std::end(kBreakChoices), m) != std::end(kBreakChoices) ? m : 0;
}
// Stored unchecked; breakMinutes() does the checking, so 20 would read back as 0.
void setBreakMinutes(int minutes) { mm::Settings::store().setInt(kBreakMinutes, minutes); }

}  // namespace grownups
