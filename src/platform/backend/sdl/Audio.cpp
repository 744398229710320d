#include "platform/backend/sdl/Audio.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/SoundPack.h"

namespace mm::sdl {

namespace {
constexpr int kChannels = 32;

// SDL_mixer's calls we make, found when the device first opens. On desktop Linux the library is loaded only then,
// on the opener's thread: with the sound libraries behind it (MIDI, trackers, JACK: fourteen more) it took a
// good part of the start when the loader brought it in before main (MM_MIXER_AT_RUNTIME, set by the build).
// The list of calls reads as a table; clang-format lays it out differently on each pass.
// clang-format off
#define MM_MIXER_CALLS(X)                                                                                    \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadWAV) X(LoadWAV_RW) X(FreeChunk)     \
    X(PlayChannel) X(HaltChannel) X(Volume) X(Playing) X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic)     \
    X(PlayingMusic) X(VolumeMusic) X(Pause) X(Resume) X(PauseMusic) X(ResumeMusic)
// clang-format on
struct MixerCalls {
#define MM_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    MM_MIXER_CALLS(MM_MIXER_POINTER)
#undef MM_MIXER_POINTER

    // Once for the process; an Audio opened later reads what the first found.
    bool load(std::string& error) {
        static std::once_flag once;
        static bool ok = false;
        static std::string why;
        std::call_once(once, [this] { ok = find(why); });
        if (!ok) error = why;
        return ok;
    }

private:
    bool find(std::string& error) {
#ifdef MM_MIXER_AT_RUNTIME
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);  // kept: SDL's audio thread runs it
        if (!lib) {
            const char* why = dlerror();
            error = why ? why : "SDL_mixer could not be loaded";
            return false;
        }
        bool all = true;
#define MM_MIXER_FIND(name)                                                   \
    name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(lib, "Mix_" #name)); \
    all = all && name;
        MM_MIXER_CALLS(MM_MIXER_FIND)
#undef MM_MIXER_FIND
        if (!all) error = "this SDL_mixer lacks calls the game makes";
        return all;
#else
        (void)error;
#define MM_MIXER_TAKE(name) name = &Mix_##name;
        MM_MIXER_CALLS(MM_MIXER_TAKE)
#undef MM_MIXER_TAKE
        return true;
#endif
    }
};
// Filled by the opener before it says it is done; used only once the device is open.
MixerCalls mix;

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

namespace {
#ifdef __linux__
// ALSA prints its own complaints to the terminal when there is no sound card; a machine without sound is an
// ordinary case here, said once in our log. SDL loads the same library, so its handler is ours to set.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;  // kept loaded: SDL uses the same copy
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
}
#else
void quietAlsa() {}
#endif
}  // namespace

void Audio::openDevice() {
    const Uint64 start = SDL_GetPerformanceCounter();
    quietAlsa();
    if (!mix.load(openerError_)) {
        openerOk_ = false;  // silent, as without a device; the error says why
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openerError_ = lastError();
    } else {
        mix.Init(MIX_INIT_OGG);
        if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            openerError_ = Mix_GetError();
            mix.Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            openerOk_ = true;
        }
    }
    openMs_ = double(SDL_GetPerformanceCounter() - start) * 1e3 / double(SDL_GetPerformanceFrequency());
    openerDone_ = true;
}

void Audio::begin() {
    if (begun_) return;
    begun_ = true;
    // A thread of SDL's own, not a job: opening a device blocks on the system (a sound server can take a good
    // part of a second). Where there are no threads (a browser), at the second poll, once the first frame is on the
    // screen: opening took a tenth of the time to it there, and a page may start no sound before the first tap.
    opener_ = SDL_CreateThread(runOpener, "audio open", this);
    if (!opener_) openAtPoll_ = 2;
}

int Audio::runOpener(void* self) {
    static_cast<Audio*>(self)->openDevice();
    return 0;
}

void Audio::joinOpener() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

void Audio::poll() {
    if (openAtPoll_ > 0 && --openAtPoll_ == 0) openDevice();
    if (filesReady_ && filesReady_()) {
        filesReady_ = nullptr;
        playWaiting();  // the sounds that waited for their files
    }
    if (!openerDone_ || open_ || polled_) return;
    polled_ = true;
    joinOpener();
    // Said here, on the game's thread. Ours, not the game's: to standard error, never into the log.
    if (!openerOk_) {
        notice("No audio device (" + openerError_ + "); running silent");
        waiting_.clear();  // nothing will ever play them
        return;
    }
    opened();
}

void Audio::opened() {
    mix.AllocateChannels(kChannels);
    open_ = true;
    applyMusicVolume();
    playWaiting();
}

void Audio::playWaiting() {
    if (!ready()) return;
    // Taken first: a source that starts may ask for another.
    std::vector<AudioSource*> due;
    due.swap(waiting_);
    for (AudioSource* s : due) {
        if (coming(s->clip)) waiting_.push_back(s);
        else start(*s);
    }
}

bool Audio::coming(const std::string& clip) const {
    return filesReady_ && !filesReady_() && !fileExists(Assets::soundPath(clip));
}

void Audio::suspend(bool away) {
    if (away == away_) return;
    away_ = away;
    if (!open_) return;
    if (away) {
        mix.Pause(-1);
        mix.PauseMusic();
        return;
    }
    mix.Resume(-1);
    mix.ResumeMusic();
    playWaiting();
}

Audio::~Audio() {
    joinOpener();
    waiting_.clear();                   // nothing is to start now
    if (openerOk_ && !open_) opened();  // so that it is closed below
    if (!open_) return;
    mix.HaltChannel(-1);
    mix.HaltMusic();
    if (music_) mix.FreeMusic(music_);
    for (auto& [clip, c] : chunks_)
        if (c) mix.FreeChunk(c);
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (auto packed = soundpack::split(clip)) return packedChunk(clip, *packed);
    const auto path = Assets::soundPath(clip);
    Mix_Chunk* c = mix.LoadWAV(path.string().c_str());
    if (!c)
        logOnce("sound:" + clip,
                "Sound \"" + clip + "\" could not be loaded (" + path.string() + "): " + Mix_GetError());
    return chunks_[clip] = c;
}

// A voice: one of hundreds of short clips, decoded when asked for and let go once a few newer ones have played,
// so a long play keeps a handful decoded, not a language's every number. A pack not there yet (a browser fetches
// the voices after the start) is looked for again the next time.
Mix_Chunk* Audio::packedChunk(const std::string& clip, const soundpack::ClipName& name) {
    const auto file = Assets::soundPackPath(name.pack);
    std::string bytes, error;
    if (!fileExists(file)) return nullptr;
    Mix_Chunk* c = nullptr;
    if (soundpack::read(file, name.key, bytes, error)) {
        c = mix.LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!c) error = Mix_GetError();
    }
    if (!c) {
        logOnce("sound:" + clip, "Sound \"" + clip + "\" could not be loaded: " + error);
        return chunks_[clip] = nullptr;
    }
    packed_.push_back(clip);
    while (packed_.size() > kPackedKept) {
        const std::string old = packed_.front();
        packed_.erase(packed_.begin());
        Mix_Chunk* gone = chunks_[old];
        const bool playing = std::any_of(channels_.begin(), channels_.end(), [&](const auto& sc) {
            return sc.first->clip == old && mix.Playing(sc.second);
        });
        if (playing) {
            packed_.push_back(old);  // still heard: let go later
            break;
        }
        chunks_.erase(old);
        if (gone) mix.FreeChunk(gone);
    }
    return chunks_[clip] = c;
}

int Audio::volumeOf(const AudioSource& s) const {
    return s.mute ? 0 : mixVolume(s.volume * listener_ * channelVolumes_[s.music]);
}

void Audio::play(AudioSource& source) {
    if (source.clip.empty()) return;
    if (!ready() || coming(source.clip)) {
        // Once, in the order asked: the latest request of a source is the one that counts.
        std::erase(waiting_, &source);
        waiting_.push_back(&source);
        return;
    }
    start(source);
}

void Audio::start(AudioSource& source) {
    if (source.stream) {
        startMusic(source);
        return;
    }
    stop(source);
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    const int ch = mix.PlayChannel(-1, c, source.loop ? -1 : 0);
    if (ch < 0) {
        logOnce("channels", std::string("All sound channels are busy: ") + Mix_GetError());
        return;
    }
    // A free channel may have been some other source's finished one: it is ours now.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second == ch ? channels_.erase(it) : std::next(it);
    mix.Volume(ch, volumeOf(source));
    channels_[&source] = ch;
}

// Streamed, not decoded into memory: a music track is long, and its first bars are out at once.
void Audio::startMusic(AudioSource& source) {
    mix.HaltMusic();
    musicSource_ = nullptr;
    if (source.clip != musicClip_ || !music_) {
        if (music_) mix.FreeMusic(music_);
        musicClip_.clear();
        const auto path = Assets::soundPath(source.clip);
        music_ = mix.LoadMUS(path.string().c_str());
        if (!music_) {
            logOnce("music:" + source.clip,
                    "Music \"" + source.clip + "\" could not be loaded (" + path.string() + "): " + Mix_GetError());
            return;
        }
        musicClip_ = source.clip;
    }
    musicSource_ = &source;
    applyMusicVolume();
    if (mix.PlayMusic(music_, source.loop ? -1 : 0) != 0) {
        logOnce("music-play:" + source.clip,
                "Music \"" + source.clip + "\" could not play: " + std::string(Mix_GetError()));
        musicSource_ = nullptr;
    }
}

void Audio::stopMusic() {
    musicSource_ = nullptr;
    if (open_) mix.HaltMusic();
}

void Audio::stop(AudioSource& source) {
    std::erase(waiting_, &source);
    if (musicSource_ == &source) stopMusic();
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    if (open_) mix.HaltChannel(it->second);
    channels_.erase(it);
}

bool Audio::isPlaying(const AudioSource& source) const {
    if (std::find(waiting_.begin(), waiting_.end(), &source) != waiting_.end()) return true;
    if (!open_) return false;
    if (musicSource_ == &source) return mix.PlayingMusic();
    auto it = channels_.find(&source);
    return it != channels_.end() && mix.Playing(it->second);
}

void Audio::release(AudioSource& source) { stop(source); }

void Audio::refreshVolumes() {
    if (!open_) return;
    for (auto& [src, ch] : channels_)
        if (mix.Playing(ch)) mix.Volume(ch, volumeOf(*src));
    applyMusicVolume();
}

void Audio::applyMusicVolume() {
    if (open_ && musicSource_) mix.VolumeMusic(volumeOf(*musicSource_));
}

void Audio::setChannelVolume(bool music, float v) {
    channelVolumes_[music] = std::clamp(v, 0.f, 1.f);
    refreshVolumes();
}

void Audio::setListenerVolume(float v) {
    listener_ = std::clamp(v, 0.f, 1.f);
    refreshVolumes();
}

}  // namespace mm::sdl
