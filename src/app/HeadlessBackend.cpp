/*
 * Makes pictures for a run without a window, and only on request. present() just keeps a pointer
 * to the engine, so screenshot() and labelInks() show its state at the moment they are called, and
 * fail before the first frame. Both share the SDL renderer that offscreen() makes; a build without
 * SDL answers them with an error.
 */
#include "app/HeadlessBackend.h"

#include <chrono>

#if MINIMART_WITH_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace mm::app {

HeadlessBackend::HeadlessBackend(Vec2 screen, bool offline) : platform_(screen) { platform_.online = !offline; }

HeadlessBackend::~HeadlessBackend() = default;

#if MINIMART_WITH_SDL
sdl::OffscreenRenderer* HeadlessBackend::offscreen(std::string& error) {
    // A failed create leaves renderer_ empty, so the next call tries again. The screen size is
    // read only at creation.
    if (!renderer_) renderer_ = sdl::OffscreenRenderer::create(platform_.screenSize(), error);
    return renderer_.get();
}
#endif

bool HeadlessBackend::labelInks(std::vector<std::pair<const GameObject*, Rect>>& out, std::string& error) {
    if (!presented_) {
        error = "no frame has been drawn yet";
        return false;
    }
#if MINIMART_WITH_SDL
    auto* r = offscreen(error);
    if (!r) return false;
    out = r->labelInks(*presented_);
    return true;
#else
    (void)out;
    error = "this build has no renderer (built without SDL), so it can't measure labels";
    return false;
#endif
}

bool HeadlessBackend::screenshot(const std::filesystem::path& file, std::string& error) {
    if (!presented_) {
        error = "no frame has been drawn yet";
        return false;
    }
#if MINIMART_WITH_SDL
    auto* r = offscreen(error);
    return r && r->screenshot(*presented_, file, error);
#else
    (void)file;
    error = "this build has no renderer (built without SDL), so it can't take screenshots";
    return false;
#endif
}

void HeadlessBackend::wantImages(const std::vector<std::string>& sprites, bool wait) {
#if MINIMART_WITH_SDL
    if (renderer_) renderer_->wantImages(sprites, wait);
#else
    (void)sprites;
    (void)wait;
#endif
}

double HeadlessBackend::seconds() {
    using namespace std::chrono;
    // steady_clock counts from an unspecified point, so only the difference between two readings
    // means something.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace mm::app
