// The backend of a run without a window: a virtual screen, no device events (input comes from the script),
// and, when the build has SDL, the window's own drawing code offscreen for screenshots.
#pragma once
#include <memory>

#include "platform/backend/headless/HeadlessPlatform.h"
#include "platform/core/Backend.h"

namespace mm::sdl {
class OffscreenRenderer;
}

namespace mm::app {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(Vec2 screen, bool offline);
    ~HeadlessBackend() override;

    Platform& platform() override { return platform_; }
    HeadlessPlatform& headlessPlatform() { return platform_; }
    void pollEvents(Input&) override {}
    // Drawing every frame would cost a software render per step for nothing: the picture is drawn
    // when a screenshot asks for it, from the same engine state present() was given.
    void present(Engine& engine) override { presented_ = &engine; }
    bool screenshot(const std::filesystem::path& file, std::string& error) override;
    bool labelInks(std::vector<std::pair<const GameObject*, Rect>>& out, std::string& error) override;
    // Only once a screenshot has made the offscreen renderer: without pictures nothing is decoded.
    void wantImages(const std::vector<std::string>& sprites, bool wait) override;
    double seconds() override;

private:
    HeadlessPlatform platform_;
    Engine* presented_ = nullptr;
#if MINIMART_WITH_SDL
    // The offscreen renderer, made on first use: most headless runs take no pictures and need no SDL at all.
    sdl::OffscreenRenderer* offscreen(std::string& error);
    std::unique_ptr<sdl::OffscreenRenderer> renderer_;
#endif
};

}  // namespace mm::app
