#include "platform/backend/sdl/Audio.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"

namespace mm::sdl {

namespace {
constexpr int kChannels = 32;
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

Audio::Audio() {
    auto open = [this] {
        const Uint64 start = SDL_GetPerformanceCounter();
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            openerError_ = lastError();
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                openerError_ = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                openerOk_ = true;
            }
        }
        openMs_ = double(SDL_GetPerformanceCounter() - start) * 1e3 / double(SDL_GetPerformanceFrequency());
        openerDone_ = true;
    };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    opener_ = std::thread(open);
#else
    open();  // no threads: here and now, and taken into use at the first poll
#endif
}

void Audio::poll() {
    if (!openerDone_ || open_ || polled_) return;
    polled_ = true;
    if (opener_.joinable()) opener_.join();
    // Said here, on the game's thread: the log is not for other threads.
    if (!openerOk_) logOnce("audio", "No audio device (" + openerError_ + "); running silent");
    if (openerOk_) opened();
}

void Audio::opened() {
    Mix_AllocateChannels(kChannels);
    open_ = true;
    applyMusicVolume();
    // The music asked for while the device was opening starts now.
    if (!musicClip_.empty()) {
        const std::string clip = std::move(musicClip_);
        musicClip_.clear();
        playMusic(clip);
    }
}

Audio::~Audio() {
    if (opener_.joinable()) opener_.join();
    if (openerOk_ && !open_) opened();  // so that it is closed below
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    const auto path = Assets::soundPath(clip);
    Mix_Chunk* c = Mix_LoadWAV(path.string().c_str());
    if (!c) logOnce("sound:" + clip, "Sound \"" + clip + "\" could not be loaded (" + path.string() + "): " +
                                         Mix_GetError());
    return chunks_[clip] = c;
}

int Audio::channelVolume(const AudioSource& s) const {
    return s.mute ? 0 : mixVolume(s.volume * listener_);
}

void Audio::play(AudioSource& source) {
    if (!open_ || source.clip.empty()) return;
    stop(source);
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    const int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    if (ch < 0) {
        logOnce("channels", std::string("All sound channels are busy: ") + Mix_GetError());
        return;
    }
    // A free channel may have been some other source's finished one: it is ours now.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second == ch ? channels_.erase(it) : std::next(it);
    Mix_Volume(ch, channelVolume(source));
    channels_[&source] = ch;
}

void Audio::stop(AudioSource& source) {
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

bool Audio::isPlaying(const AudioSource& source) const {
    auto it = channels_.find(&source);
    return open_ && it != channels_.end() && Mix_Playing(it->second);
}

void Audio::release(AudioSource& source) { stop(source); }

void Audio::refreshVolumes() {
    if (!open_) return;
    for (auto& [src, ch] : channels_)
        if (Mix_Playing(ch)) Mix_Volume(ch, channelVolume(*src));
}

void Audio::playMusic(const std::string& clip) {
    if (!open_) {
        musicClip_ = clip;  // for when the device is open
        return;
    }
    if (clip == musicClip_ && Mix_PlayingMusic()) return;  // plays on, e.g. across a scene load
    stopMusic();
    const auto path = Assets::soundPath(clip);
    music_ = Mix_LoadMUS(path.string().c_str());
    if (!music_) {
        logOnce("music:" + clip, "Music \"" + clip + "\" could not be loaded (" + path.string() + "): " +
                                     Mix_GetError());
        return;
    }
    musicClip_ = clip;
    applyMusicVolume();
    if (Mix_PlayMusic(music_, -1) != 0) logOnce("music-play:" + clip, "Music \"" + clip + "\" could not play: " +
                                                                          std::string(Mix_GetError()));
}

void Audio::stopMusic() {
    if (!open_) {
        musicClip_.clear();
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_.clear();
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.f, 1.f);
    applyMusicVolume();
}

void Audio::applyMusicVolume() {
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_ * listener_));
}

void Audio::setListenerVolume(float v) {
    listener_ = std::clamp(v, 0.f, 1.f);
    refreshVolumes();
    applyMusicVolume();
}

}  // namespace mm::sdl
