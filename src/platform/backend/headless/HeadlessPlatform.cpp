/*
 * Sound calls become a bounded list of play and stop events, while playing_ remembers whether each
 * source still counts as playing. The map is keyed by address and playingSources() reads through
 * the keys, so a source must be released or stopped before it is destroyed.
 */
#include "platform/backend/headless/HeadlessPlatform.h"

#include <algorithm>

#include "platform/core/Components.h"
#include "platform/core/GameObject.h"

namespace mm {

namespace {
std::string pathOf(const AudioSource& s) { return s.gameObject() ? s.gameObject()->path() : std::string(); }
}  // namespace

void HeadlessPlatform::record(SoundEvent e) {
    if (soundEvents.size() >= kSoundRecord) {
        // At 512 events the oldest 256 go, so 257 remain after the push; dropping half at once
        // keeps the shifting rare.
        const std::size_t drop = kSoundRecord / 2;
        soundEvents.erase(soundEvents.begin(), soundEvents.begin() + std::ptrdiff_t(drop));
        soundEventsDropped += drop;
    }
    soundEvents.push_back(std::move(e));
}

void HeadlessPlatform::playSound(AudioSource& source) {
    record({pathOf(source), source.clip, true});
    // Without a device there is no clip length: a one-shot counts as over at once, a loop plays until stopped.
    playing_[&source] = source.loop;
}

void HeadlessPlatform::stopSound(AudioSource& source) {
    auto it = playing_.find(&source);
    if (it == playing_.end()) return;
    // A one-shot is stored as false, over already, so stopping it records nothing.
    if (it->second) record({pathOf(source), source.clip, false});
    playing_.erase(it);
}

bool HeadlessPlatform::isSoundPlaying(const AudioSource& source) const {
    auto it = playing_.find(&source);
    return it != playing_.end() && it->second;
}

// Unlike stopSound(), leaves no stop event, even for a loop.
void HeadlessPlatform::releaseSound(AudioSource& source) { playing_.erase(&source); }

std::vector<std::string> HeadlessPlatform::playedClips() const {
    std::vector<std::string> out;
    for (auto& e : soundEvents)
        if (e.play) out.push_back(e.clip);
    return out;
}

std::vector<std::string> HeadlessPlatform::playingSources() const {
    std::vector<std::string> out;
    for (auto& [source, looping] : playing_)
        if (looping) out.push_back(pathOf(*source) + ": " + source->clip);
    std::sort(out.begin(), out.end());  // the map is by address
    return out;
}

void HeadlessPlatform::clearRecord() {
    // playing_ is kept: loops started earlier still show in playingSources().
    soundEvents.clear();
    soundEventsDropped = 0;
    openedUrls.clear();
    quitAsked = false;
}

}  // namespace mm
