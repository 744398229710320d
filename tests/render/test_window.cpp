// The window itself, on SDL's offscreen video driver (no display server): what a desktop player expects of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace mm {
namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend_ = sdl::makeWindowBackend({}, error);
        ASSERT_TRUE(backend_) << error;
        Engine::get().setPlatform(&backend_->platform());
        for (Uint32 id = 1; id < 16 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_TRUE(window_);
    }
    void TearDown() override {
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
        backend_.reset();
    }

    void press(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        backend_->pollEvents(input_);
    }
    bool fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

    std::unique_ptr<Backend> backend_;
    SDL_Window* window_ = nullptr;
    Input input_;
};

TEST_F(Window, F11AndAltEnterToggleFullScreen) {
    ASSERT_FALSE(fullscreen());
    press(SDL_SCANCODE_F11);
    EXPECT_TRUE(fullscreen()) << "F11 goes full screen";
    press(SDL_SCANCODE_F11);
    EXPECT_FALSE(fullscreen()) << "F11 again comes back";
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_TRUE(fullscreen()) << "Alt+Enter goes full screen";
    press(SDL_SCANCODE_KP_ENTER, KMOD_RALT);
    EXPECT_FALSE(fullscreen()) << "Alt+Enter on the keypad comes back";
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(fullscreen()) << "Enter alone changes nothing";
}

}  // namespace
}  // namespace mm
