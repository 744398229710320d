// The real device, for the app: a window backend, an offscreen renderer for headless screenshots,
// the music track and the user's data folder. This header is SDL-free; everything SDL stays in this folder.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Math.h"

namespace mm {
class Engine;
}

namespace mm::sdl {

// ---- window
struct WindowOptions {
    Vec2 size{1200, 800};  // window size in points; landscape
    bool fullscreen = false;
    bool offline = false;  // internetReachable() is always false
    std::string title = "Minimart";
};
// A window with a renderer, audio (silent without a device), input and device services.
// nullptr with a message when no window can be opened (no display, no renderer).
std::unique_ptr<Backend> makeWindowBackend(const WindowOptions& options, std::string& error);

// ---- offscreen pictures, without any display server
// Draws an engine exactly as the window would (same drawing code) into a software surface.
class OffscreenRenderer {
public:
    // nullptr with a message when the surface or renderer can't be made.
    static std::unique_ptr<OffscreenRenderer> create(Vec2 sizePixels, std::string& error);
    virtual ~OffscreenRenderer() = default;
    // Draws the loaded scene into the surface (screen coordinates of engine.platform() scaled to the surface).
    virtual void render(Engine& engine) = 0;
    // As a window's frame: drawn and presented only when it would differ from the last one presented; whether
    // it was.
    virtual bool renderIfChanged(Engine& engine) = 0;
    // Writes the surface as it is, as renderIfChanged left it, as a PNG; false with a message when it can't.
    virtual bool saveShown(const std::filesystem::path& file, std::string& error) = 0;
    // Draws, then writes the surface as a PNG; false with a message when it can't.
    virtual bool screenshot(Engine& engine, const std::filesystem::path& file, std::string& error) = 0;
    // As Backend::wantImages.
    virtual void wantImages(const std::vector<std::string>& sprites, bool wait) = 0;
    // Draws, then where each shown label's ink lies in its box (Renderer::inkBox).
    virtual std::vector<std::pair<const GameObject*, Rect>> labelInks(Engine& engine) = 0;
};

// ---- measuring
// The floor a drawn frame is compared against: seconds per frame of a bare clear-and-present loop on a
// software renderer of that size (the offscreen renderer's kind), over `frames` frames; negative on failure.
double bareFrameSeconds(Vec2 sizePixels, int frames);
// The same surface with sprites drawn by plain SDL calls (clear, one copy per sprite, present): what drawing
// those sprites costs without the engine. Rectangles are in pixels from the top left.
struct RawSprite {
    std::filesystem::path image;
    Rect rect;
    float angleDegrees = 0;  // clockwise, as SDL turns
    bool flipX = false;
    float alpha = 1;
};
double rawSpritesFrameSeconds(Vec2 sizePixels, const std::vector<RawSprite>& sprites, int frames);

// ---- pictures, for checking screenshots
struct Picture {
    int width = 0, height = 0;
    std::vector<Color> pixels;  // rows from the top, as in the file
    Color at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};
// Any image SDL_image reads (PNG at least); nullopt with a message when it can't.
std::optional<Picture> loadPicture(const std::filesystem::path& file, std::string& error);

// ---- files
// Every asset and scene read through SDL's file calls from now on (mm::readFile): the APK's assets on Android.
void useSdlFiles();
// Per-user writable folder (SDL_GetPrefPath("minimart", "minimart")); empty when the system has none.
std::filesystem::path userDataDir();

}  // namespace mm::sdl
