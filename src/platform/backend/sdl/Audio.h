// Sound through SDL_mixer: one channel per playing source, a streamed source as the one music track, a listener
// volume over both. A sound asked for before the device is open, while the game is away (hidden, minimised),
// or before its file has come (a page's, after its first frame), waits and plays once it can. Without an audio
// device everything is silent, said once in the log.
#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/SoundPack.h"

namespace mm {
class AudioSource;
}

namespace mm::sdl {

class Audio {
public:
    // Silent until begin(); failure to open leaves it silent.
    Audio() = default;
    ~Audio();
    // Starts opening the device on a thread of its own (once; later calls do nothing); until it is open the
    // sounds asked for wait. The window calls it when the first frame is shown, so that neither the first frame
    // nor the work before it shares the processor with loading the sound libraries.
    void begin();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool available() const { return open_; }
    double openMs() const { return openerDone_ ? openMs_ : 0; }  // how long opening the device took, once done

    // Takes the device into use once it is open (on the thread that plays sounds, every frame); the sounds
    // that waited for it start then.
    void poll();
    // The game is away (hidden, minimised, in the background): everything holds where it is, and sounds asked
    // for meanwhile wait for its return.
    void suspend(bool away);
    // Until `ready` says so, some of the game's files are still coming: a sound whose file isn't there yet
    // waits for it.
    void waitForFiles(std::function<bool()> ready) { filesReady_ = std::move(ready); }

    // ---- sources
    // A streamed source (AudioSource::stream) is the music track: read from its file as it plays, in place of
    // the one before. Playing a source again restarts it.
    void play(AudioSource& source);
    void stop(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;  // also while it waits to start
    void release(AudioSource& source);
    // Re-applies the sources' volume and mute, which game code may change while they play.
    void refreshVolumes();

    void setListenerVolume(float v);
    float listenerVolume() const { return listener_; }
    // The music channel (music sources and the music track) or the effects channel, 0..1.
    void setChannelVolume(bool music, float v);
    float channelVolume(bool music) const { return channelVolumes_[music]; }

private:
    bool ready() const { return open_ && !away_; }
    bool coming(const std::string& clip) const;
    void start(AudioSource& source);
    void startMusic(AudioSource& source);
    void stopMusic();
    Mix_Chunk* chunk(const std::string& clip);
    Mix_Chunk* packedChunk(const std::string& clip, const soundpack::ClipName& name);
    int volumeOf(const AudioSource& source) const;
    void applyMusicVolume();

    void opened();
    void openDevice();  // on the opener thread
    static int runOpener(void* self);
    void joinOpener();
    void playWaiting();

    bool begun_ = false;
    bool open_ = false;
    double openMs_ = 0;
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> openerDone_{false};
    bool polled_ = false;
    int openAtPoll_ = 0;                // without threads: the polls left before the device opens
    std::function<bool()> filesReady_;  // set while some files are still coming; cleared once they are here
    bool openerOk_ = false;             // written by the opener, read after openerDone_
    std::string openerError_;           // the same
    bool away_ = false;
    float listener_ = 1.f;
    float channelVolumes_[2] = {1.f, 1.f};                // effects, music
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: missing, said once
    static constexpr std::size_t kPackedKept = 4;
    std::vector<std::string> packed_;             // the clips of packs decoded, oldest first
    std::map<const AudioSource*, int> channels_;  // the channel each source last played on
    std::vector<AudioSource*> waiting_;           // asked to play before they could, in order
    AudioSource* musicSource_ = nullptr;          // the streamed source now playing
    Mix_Music* music_ = nullptr;
    std::string musicClip_;  // the file music_ reads
};

}  // namespace mm::sdl
