// The window itself, on SDL's offscreen video driver (no display server): what a desktop player expects of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Backend.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm {
namespace {

class Window : public ::testing::Test {
protected:
    // The SDL driver variables must be set before the backend is made, because SDL reads them when
    // its video and audio start. The platform belongs to backend_, so the engine gets it only once
    // the backend is known to exist.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (const char* assets = std::getenv("MINIMART_ASSETS")) Assets::setRoot(assets);
        std::string error;
        backend_ = sdl::makeWindowBackend({}, error);
        ASSERT_TRUE(backend_) << error;
        Engine::get().setPlatform(&backend_->platform());
        // SDL gives windows small ids counting up from 1, so trying 1 to 15 finds the backend's
        // window without asking the backend for it.
        for (Uint32 id = 1; id < 16 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
        ASSERT_TRUE(window_);
    }
    // The order matters: objects go while the platform still exists, then the engine lets go of
    // the platform, and only then is the backend that owns it destroyed.
    void TearDown() override {
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
        backend_.reset();
    }

    // Queues a key-down and polls at once, so the backend has handled the key when this returns.
    // No key-up follows. The window id ties the event to the window under test.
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
    // SDL's desktop full-screen flag contains this bit too, so either kind of full screen counts.
    bool fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }
    // For events that need nothing but their type, such as the render resets and the app going to
    // the background; handled before it returns.
    void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        backend_->pollEvents(input_);
    }
    // One frame presented, and read back.
    sdl::Picture frame(const std::string& name) {
        Engine::get().step(1.f / 60);
        backend_->present(Engine::get());
        const auto file = std::filesystem::path(::testing::TempDir()) / (name + ".png");
        std::string error;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
        // returns a value. On failure an empty picture comes back, with the failure already
        // recorded.
        EXPECT_TRUE(backend_->screenshot(file, error)) << error;
        auto pic = sdl::loadPicture(file, error);
        EXPECT_TRUE(pic) << error;
        return pic.value_or(sdl::Picture{});
    }

    std::unique_ptr<Backend> backend_;
    SDL_Window* window_ = nullptr;
    Input input_;
};

// Each press starts from the state the one before left, so the order of the steps is part of the
// test: on, off, on, off, then a plain Enter that must leave it off.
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

// A phone's GPU may lose every texture (an app coming back from the background): the frame after says so, and
// must look as before: the art, a label's line and the plain boxes all made again.
TEST_F(Window, AfterADeviceResetTheNextFrameDrawsAsBefore) {
    Engine::get().reset();
    Engine::get().createObject("Main Camera")->add<Camera>()->orthographicSize = 1;
    GameObject* goods = Engine::get().createObject("Apple");
    goods->add<Sprite>()->sprite = "goods/apple";
    goods->get<Sprite>()->size = {1, 1};
    GameObject* canvas = Engine::get().createObject("Canvas");
    canvas->add<ui::Canvas>()->referenceResolution = {1200, 800};
    GameObject* label = Engine::get().createObject("Label", canvas);
    label->setLocalPosition({-300, 250, 0});
    label->add<ui::UIRect>()->size = {400, 120};
    label->add<ui::Text>()->text = "Well done!";
    GameObject* box = Engine::get().createObject("Box", canvas);
    box->setLocalPosition({300, -250, 0});
    box->add<ui::UIRect>()->size = {240, 120};
    box->add<ui::Image>()->color = {0.2f, 0.6f, 1, 1};

    // This first frame is thrown away, so the reference is taken from a scene that has already
    // been drawn once.
    frame("warm");
    const sdl::Picture before = frame("before");
    // Both resets are compared with the same reference, so the second also shows that recovering
    // twice leaves no trace.
    for (Uint32 reset : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
        push(reset);
        const sdl::Picture after = frame("after");
        // The sizes are asserted first because the loop below uses one index for both pictures.
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        int differ = 0;
        for (std::size_t i = 0; i < before.pixels.size(); ++i) {
            const Color a = before.pixels[i], b = after.pixels[i];
            // The limit is on the sum of the three colour differences. With 8-bit channels a step
            // is 1/255, so 12 steps in total pass (0.047) and 13 count as a change (0.051).
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f) ++differ;
        }
        EXPECT_EQ(differ, 0) << "pixels that changed after reset event " << reset;
    }
}

// Android may end a background app without a word: going there leaves the whole store in settings.db (no -wal
// to lose) and the file closed; coming back opens it again for the next win.
TEST_F(Window, TheStoreIsClosedWholeInTheBackgroundAndOpenAgainOnReturn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "background-store";
    // A store left by an earlier run would otherwise supply its own level.
    fs::remove_all(dir);
    auto store = SqliteSettings::open(dir);
    // Settings is handed a plain pointer while the test keeps ownership, so it must be cleared
    // before the store is destroyed.
    Settings::use(store.get());
    store->setInt("level", 3);

    push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(store->suspended());
    std::error_code ec;
    // Passes when the -wal is absent and also when it is there but empty: either way no write is
    // waiting outside the main file.
    EXPECT_FALSE(fs::exists(dir / "settings.db-wal") && fs::file_size(dir / "settings.db-wal", ec) > 0)
        << "writes left in the -wal";
    const fs::path copy = dir / "copy";
    fs::create_directories(copy);
    fs::copy_file(dir / "settings.db", copy / "settings.db");  // the file alone, as a killed app leaves it
    EXPECT_EQ(SqliteSettings::open(copy)->getInt("level"), 3);

    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(store->suspended());
    store->setInt("level", 4);
    // Waits for the write made after the return, then closes the store, so the last check reads 4
    // from disk through a new store and not from this one's memory.
    store->waitSynced();
    Settings::use(nullptr);
    store.reset();
    EXPECT_EQ(SqliteSettings::open(dir)->getInt("level"), 4);
}

}  // namespace
}  // namespace mm
