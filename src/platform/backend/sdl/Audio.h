// Sound through SDL_mixer: one channel per playing source, one music track, a listener volume over both.
// Without an audio device everything is a silent no-op, said once in the log.
#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <string>
#include <unordered_map>

namespace mm {
class AudioSource;
}

namespace mm::sdl {

class Audio {
public:
    // Silent until begin(); failure to open leaves it silent.
    Audio() = default;
    ~Audio();
    // Starts opening the device on a thread of its own (once; later calls do nothing); until it is open sounds
    // are skipped and the music waits. The window calls it when the first frame is shown, so that neither the
    // first frame nor the work before it shares the processor with loading the sound libraries.
    void begin();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool available() const { return open_; }
    double openMs() const { return openerDone_ ? openMs_ : 0; }  // how long opening the device took, once done

    // Takes the device into use once it is open (on the thread that plays sounds, every frame).
    void poll();

    // ---- sources
    void play(AudioSource& source);  // restarts a source that is already playing
    void stop(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    void release(AudioSource& source);
    // Re-applies the sources' volume and mute, which game code may change while they play.
    void refreshVolumes();

    // ---- music
    void playMusic(const std::string& clip);
    void stopMusic();
    void setMusicVolume(float v);

    void setListenerVolume(float v);
    float listenerVolume() const { return listener_; }

private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelVolume(const AudioSource& source) const;
    void applyMusicVolume();

    void opened();
    void openDevice();  // on the opener thread
    static int runOpener(void* self);
    void joinOpener();

    bool begun_ = false;
    bool open_ = false;
    double openMs_ = 0;
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> openerDone_{false};
    bool polled_ = false;
    bool openerOk_ = false;    // written by the opener, read after openerDone_
    std::string openerError_;  // the same
    float listener_ = 1.f;
    float musicVolume_ = 1.f;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: missing, said once
    std::map<const AudioSource*, int> channels_;          // the channel each source last played on
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
};

}  // namespace mm::sdl
