// The real window: SDL video, renderer, audio, input, and the device services behind Platform.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/backend/sdl/Audio.h"
#include "platform/backend/sdl/Reachability.h"
#include "platform/backend/sdl/Renderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"

namespace mm::sdl {

namespace {
constexpr double kMinFrameSeconds = 1.0 / 60.0;
// Left alone this long, the window shows at most 30 frames a second: what moves then is decoration (the sun, the
// clouds, a pulse), not what a finger does. A touch brings 60 back at once.
constexpr double kCalmAfterSeconds = 2.0;
constexpr double kCalmFrameSeconds = 1.0 / 30.0 - 0.004;  // a little early: frames come about 1/60 s apart

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(bool offline) : reach_(offline) {}

    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    void playSound(AudioSource& s) override { audio.play(s); }
    void stopSound(AudioSource& s) override { audio.stop(s); }
    bool isSoundPlaying(const AudioSource& s) const override { return audio.isPlaying(s); }
    void releaseSound(AudioSource& s) override { audio.release(s); }
    void setListenerVolume(float v) override { audio.setListenerVolume(v); }
    float listenerVolume() const override { return audio.listenerVolume(); }
    void setChannelVolume(SoundChannel c, float v) override { audio.setChannelVolume(c == SoundChannel::Music, v); }
    float channelVolume(SoundChannel c) const override { return audio.channelVolume(c == SoundChannel::Music); }

    void setOrientation(ScreenOrientation o) override {
        orientation_ = o;
        // Read by SDL on mobile when the window is (re)created; desktop windows don't rotate.
        const char* hint = o == ScreenOrientation::LandscapeLeft    ? "LandscapeLeft"
                           : o == ScreenOrientation::LandscapeRight ? "LandscapeRight"
                           : o == ScreenOrientation::Portrait       ? "Portrait"
                                                                    : "LandscapeLeft LandscapeRight";
        SDL_SetHint(SDL_HINT_ORIENTATIONS, hint);
    }
    ScreenOrientation orientation() const { return orientation_; }
    bool internetReachable() const override { return reach_.reachable(); }
    int localDay() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Days from the civil date (the proleptic Gregorian calendar), so the time zone's offset counts.
        const int y = local.tm_year + 1900 - (local.tm_mon < 2), m = local.tm_mon + 1;
        const int era = (y >= 0 ? y : y - 399) / 400, yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    }
    void openURL(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) log("Could not open " + url + ": " + lastError());
    }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void setCursorVisible(bool visible) override {
        cursorVisible_ = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    bool cursorVisible() const { return cursorVisible_; }

    Audio audio;

private:
    Reachability reach_;
    Vec2 screen_{1, 1};
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool quit_ = false;
    bool cursorVisible_ = true;
};

class WindowBackend : public Backend {
public:
    WindowBackend(SDL_Window* w, SDL_Renderer* r, bool offline)
        : window_(w), sdlRenderer_(r), platform_(offline), renderer_(r) {
        updateScreenSize();
    }

    Platform& platform() override { return platform_; }

    void pollEvents(Input& input) override {
        if (input.cursorVisible() != platform_.cursorVisible()) platform_.setCursorVisible(input.cursorVisible());
        multiTouch_ = input.multiTouchEnabled();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (touches(e)) lastTouch_ = seconds();
            handle(e, input);
        }
        platform_.audio.poll();
        platform_.audio.refreshVolumes();
    }

    void present(Engine& engine) override {
        last_ = &engine;
        const double start = seconds();
        // Calm: every other frame is neither worked out nor shown.
        if (presented_ && !exposed_ && start - lastTouch_ > kCalmAfterSeconds &&
            start - lastShown_ < kCalmFrameSeconds) {
            times_ = {0, 0, 0, false};
            pace();
            return;
        }
        renderer_.plan(engine);
        if (overlayShown_) renderer_.drawOverlay(overlay_);
        // A frame like the one on screen is neither drawn nor shown: the window keeps showing it.
        if (presented_ && !exposed_ && renderer_.unchanged()) {
            times_ = {(seconds() - start) * 1e3, 0, 0, false};
            pace();
            return;
        }
        renderer_.execute(!exposed_);
        exposed_ = false;
        SDL_RenderFlush(sdlRenderer_);  // the queued drawing runs now, so it counts as drawing, not presenting
        const double drawn = seconds();
        // Software, where only a part was drawn again: only that part goes to the screen.
        if (const auto& parts = renderer_.lastChanged())
            SDL_UpdateWindowSurfaceRects(window_, parts->data(), int(parts->size()));
        else SDL_RenderPresent(sdlRenderer_);
        times_ = {(drawn - start) * 1e3, (seconds() - drawn) * 1e3, renderer_.lastFill(), true};
        lastShown_ = start;
        if (!presented_) {
            presented_ = true;
            reportFirstFrame();
            platform_.audio.begin();
        }
        pace();
    }

    bool screenshot(const std::filesystem::path& file, std::string& error) override {
        if (!last_) {
            error = "nothing has been shown yet";
            return false;
        }
        // The back buffer is undefined after a present: draw the same frame again and read that.
        renderer_.draw(*last_);
        return renderer_.savePNG(file, error);
    }

    double seconds() override { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

    void wantImages(const std::vector<std::string>& sprites, bool wait) override {
        renderer_.wantImages(sprites);
        if (wait) renderer_.finishImages();
    }
    void prepareToCome(const std::vector<std::shared_ptr<GameObject>>& roots) override {
        renderer_.prepareLabels(roots);
    }
    void waitForFiles(std::function<bool()> ready) override { platform_.audio.waitForFiles(std::move(ready)); }
    void prepareToShow(Engine& engine) override {
        renderer_.prepareShown(engine);
        // The first present makes the window's buffers (an X shared image, or OpenGL's): paid here, on a
        // cleared frame in the bars' colour, rather than in the first frame of the game.
        SDL_RenderPresent(sdlRenderer_);
    }
    PresentTimes lastPresentTimes() const override { return times_; }
    double audioOpenMs() const override { return platform_.audio.openMs(); }
    bool overlayShown() const override { return overlayShown_; }
    void setOverlay(std::vector<std::string> lines) override { overlay_ = std::move(lines); }

private:
    void updateScreenSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        platform_.setScreenSize({float(w), float(h)});
    }

    // Window points, origin top left, to the engine's screen pixels, origin bottom left.
    Vec2 fromWindow(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const Vec2 s = platform_.screenSize();
        return {x * s.x / float(std::max(ww, 1)), s.y - y * s.y / float(std::max(wh, 1))};
    }
    Vec2 fromFinger(float x, float y) const {
        const Vec2 s = platform_.screenSize();
        return {x * s.x, (1.f - y) * s.y};
    }

    void windowEvent(Uint8 event, Input& input) {
        if (event == SDL_WINDOWEVENT_CLOSE) platform_.quit();
        if (event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
        // The system may have lost what the window showed: it is drawn again.
        if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED)
            exposed_ = true;
        // A hidden page, a minimised window: the player has left, as when a phone app goes to the background.
        if (event == SDL_WINDOWEVENT_HIDDEN || event == SDL_WINDOWEVENT_MINIMIZED) away(hidden_, true);
        if (event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED) away(hidden_, false);
#if defined(__ANDROID__) || defined(__IPHONEOS__)
        // On a phone a window without focus is under a call, a notice or another app: nobody is playing.
        if (event == SDL_WINDOWEVENT_FOCUS_LOST) away(unfocused_, true);
        if (event == SDL_WINDOWEVENT_FOCUS_GAINED) away(unfocused_, false);
#endif
        // A press can't be let go in a window that lost focus: let it go now rather than stick.
        if (event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
            mouseDown_ = false;
            input.pointerUp(lastMouse_);
        }
    }

    void handle(const SDL_Event& e, Input& input) {
        switch (e.type) {
            case SDL_QUIT: platform_.quit(); break;
            case SDL_WINDOWEVENT: windowEvent(e.window.event, input); break;
            case SDL_RENDER_TARGETS_RESET: renderer_.deviceReset(false); break;
            case SDL_RENDER_DEVICE_RESET: renderer_.deviceReset(true); break;
            case SDL_APP_WILLENTERBACKGROUND:
                // A phone may end a background app unasked: the pause page first, then the store closed whole.
                away(hidden_, true);
                Settings::store().suspend();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Settings::store().resume();
                away(hidden_, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                lastMouse_ = fromWindow(float(e.button.x), float(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    mouseDown_ = true;
                    input.pointerDown(lastMouse_);
                } else if (mouseDown_) {
                    mouseDown_ = false;
                    input.pointerUp(lastMouse_);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                lastMouse_ = fromWindow(float(e.motion.x), float(e.motion.y));
                input.pointerMove(lastMouse_);
                break;
            case SDL_FINGERDOWN:
                if (!multiTouch_ && finger_) break;  // only the first finger counts
                finger_ = e.tfinger.fingerId;
                input.pointerDown(fromFinger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (!multiTouch_ && finger_ != e.tfinger.fingerId) break;
                input.pointerMove(fromFinger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (!multiTouch_ && finger_ != e.tfinger.fingerId) break;
                if (finger_ == e.tfinger.fingerId) finger_.reset();
                input.pointerUp(fromFinger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_F3) overlayShown_ = !overlayShown_;
                if (isFullscreenKey(e.key.keysym)) toggleFullscreen();
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    input.backKey();
                break;
            default: break;
        }
    }

    static bool touches(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_KEYDOWN: return true;
            default: return false;
        }
    }

    static bool isFullscreenKey(const SDL_Keysym& k) {
        const bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
        return k.scancode == SDL_SCANCODE_F11 || (enter && (k.mod & KMOD_ALT));
    }
    // The desktop's kind of full screen: no mode change, so switching is instant and other windows keep theirs.
    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            std::fprintf(stderr, "minimart: could not switch full screen: %s\n", SDL_GetError());
        updateScreenSize();
    }

    // The player left or came back: the game pauses as its pause button would, and the sound holds until they
    // are back from every way of leaving.
    void away(bool& why, bool now) {
        why = now;
        const bool left = hidden_ || unfocused_;
        Engine::get().applicationPause(left);
        platform_.audio.suspend(left);
    }

    // At most 60 frames a second: vsync may be missing (software, Xvfb) or faster than 60 Hz.
    void pace() {
        const double now = seconds();
        if (lastPresent_ > 0) {
            const double wait = lastPresent_ + kMinFrameSeconds - now;
            if (wait > 0.0005) SDL_Delay(Uint32(wait * 1000.0));
        }
        lastPresent_ = seconds();
    }

    // For the startup benchmark: MINIMART_START_NS is the launcher's wall clock (date +%s%N) at exec.
    static void reportFirstFrame() {
        const char* start = std::getenv("MINIMART_START_NS");
        if (!start) return;
        const auto now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const double ms = double(now - std::strtoll(start, nullptr, 10)) / 1e6;
        std::fprintf(stderr, "minimart: first frame presented %.1f ms after start\n", ms);
    }

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    SdlPlatform platform_;
    Renderer renderer_;
    Engine* last_ = nullptr;
    bool presented_ = false;
    bool exposed_ = false;          // the window must be drawn again, changed or not
    double lastTouch_ = seconds();  // of the last input from the player
    double lastShown_ = 0;          // when the last frame shown began
    double lastPresent_ = 0;
    PresentTimes times_;
    bool overlayShown_ = false;
    std::vector<std::string> overlay_;
    bool multiTouch_ = false;
    bool mouseDown_ = false;
    bool hidden_ = false;     // hidden, minimised or in the background
    bool unfocused_ = false;  // phones only: another window is over the game
    Vec2 lastMouse_{0, 0};
    std::optional<SDL_FingerID> finger_;
};

// Owns the SDL objects so that they go after the backend that uses them, in the right order.
class OwningWindowBackend : public Backend {
public:
    OwningWindowBackend(SDL_Window* w, SDL_Renderer* r, bool offline)
        : window_(w), renderer_(r), inner_(std::make_unique<WindowBackend>(w, r, offline)) {}
    ~OwningWindowBackend() override {
        inner_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    Platform& platform() override { return inner_->platform(); }
    void pollEvents(Input& input) override { inner_->pollEvents(input); }
    void present(Engine& engine) override { inner_->present(engine); }
    bool screenshot(const std::filesystem::path& f, std::string& e) override { return inner_->screenshot(f, e); }
    double seconds() override { return inner_->seconds(); }
    void wantImages(const std::vector<std::string>& sprites, bool wait) override { inner_->wantImages(sprites, wait); }
    void prepareToShow(Engine& engine) override { inner_->prepareToShow(engine); }
    void prepareToCome(const std::vector<std::shared_ptr<GameObject>>& roots) override { inner_->prepareToCome(roots); }
    void waitForFiles(std::function<bool()> ready) override { inner_->waitForFiles(std::move(ready)); }
    PresentTimes lastPresentTimes() const override { return inner_->lastPresentTimes(); }
    double audioOpenMs() const override { return inner_->audioOpenMs(); }
    bool overlayShown() const override { return inner_->overlayShown(); }
    void setOverlay(std::vector<std::string> lines) override { inner_->setOverlay(std::move(lines)); }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<WindowBackend> inner_;
};
// Without a GPU, OpenGL is itself drawn in software by a general-purpose rasteriser that costs more time and
// memory than SDL's own software renderer for the same 2D frame. $SDL_RENDER_DRIVER still chooses.
// Nothing in the game is typed, yet X's input method reads the locale's whole compose table (thousands of
// lines, about as long as the rest of the video start) when SDL opens it. An empty table while the window
// comes up; a player's own setting is left alone, and what we start later (a browser) gets theirs again.
class NoComposeTable {
public:
#if defined(__linux__) && !defined(__ANDROID__)
    NoComposeTable() : set_(!std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
    ~NoComposeTable() {
        if (set_) unsetenv("XCOMPOSEFILE");
    }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    bool set_;
#endif
};

// The launcher shows the installed icon; the window's own (task bar, Alt+Tab) comes from the assets.
void setWindowIcon(SDL_Window* window) {
    const auto file = Assets::root() / "icon.png";
    SDL_Surface* icon = IMG_Load(file.string().c_str());
    if (!icon) return;  // an old asset folder: the system's default icon
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool softwareOnly() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer's picture goes straight to the window: SDL would otherwise hand it to a GL
    // renderer as one more full-screen texture a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch and mouse stay apart: each reaches the pointer once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    [[maybe_unused]] const NoComposeTable noCompose;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = "could not start SDL video: " + lastError();
        return nullptr;
    }
    initImageAndText();

    int w = std::max(1, int(options.size.x)), h = std::max(1, int(options.size.y));
    if (h > w) std::swap(w, h);  // the game is landscape only
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        error = "could not open a window: " + lastError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    setWindowIcon(window);
    SDL_Renderer* renderer = nullptr;
    if (!softwareOnly())
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = "could not create a renderer: " + lastError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<OwningWindowBackend>(window, renderer, options.offline);
}

std::filesystem::path userDataDir() {
    char* p = SDL_GetPrefPath("", "minimart");
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

}  // namespace mm::sdl
