#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"

namespace mm::app::web {

namespace {

struct Session {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<SqliteSettings> store;
    std::shared_ptr<CaptureSink> record;
    std::unique_ptr<Runner> runner;
    bool syncing = false;  // a store write is on its way to IndexedDB
};
Session* session = nullptr;

// The page's safe-area insets as shares of its size (left, top, right, bottom): made pixels of the screen each
// frame, as the canvas follows a resize or a turn a frame or so after the page tells of it.
float insetShare[4] = {0, 0, 0, 0};

void applyInsets() {
    Platform& device = session->backend->platform();
    const Vec2 s = device.screenSize();
    device.setSafeInsets({insetShare[0] * s.x, insetShare[1] * s.y, insetShare[2] * s.x, insetShare[3] * s.y});
}

// The same order as the end of a desktop run: objects go while the platform and the store still exist.
void endRun() {
    emscripten_cancel_main_loop();
    Engine& engine = Engine::get();
    engine.reset();
    engine.setPlatform(nullptr);
    session->backend.reset();
    Settings::use(nullptr);
    EM_ASM({
        if (Module.minimartEnded) Module.minimartEnded();
    });
}

void tick() {
    // A write not yet on IndexedDB holds the game: closing the page now must not lose it. Not the first frame:
    // what start-up wrote holds nothing the player did (the loading screen covers the game until that frame),
    // and a page closed before it is on disk makes it again at its next start.
    if (session->syncing && session->runner->framesRun() > 0) return;
    applyInsets();
    if (!session->runner->frame()) {
        endRun();
        return;
    }
    if (session->runner->framesRun() == 1)
        EM_ASM({
            if (Module.minimartFirstFrame) Module.minimartFirstFrame();
        });
}

// The page brings the first scene's files before the game starts and the rest after its first frame
// (web/files.js): until they are there, no other scene loads and nothing is wanted ahead.
bool filesReady() {
    return EM_ASM_INT({ return Module['minimartFilesReady'] ? 1 : 0; }) != 0;
}

// A file the game wants soon (a language's voices): the page brings the package that holds it (web/files.js).
void wantFromPage(const std::filesystem::path& file) {
    EM_ASM(
        {
            if (Module['minimartWant']) Module['minimartWant'](UTF8ToString($0));
        },
        file.string().c_str());
}

}  // namespace

void runInBrowser(std::unique_ptr<Backend> backend, std::unique_ptr<SqliteSettings> store,
                  std::shared_ptr<CaptureSink> record, LoopConfig loop) {
    loop.paced = false;  // the browser calls once per display frame
    if (loop.prefetch) loop.prefetch->waitFor(filesReady);
    backend->waitForFiles(filesReady);  // the music comes with the rest
    Engine::get().setSceneGate([](const std::string&) {
        if (filesReady()) return true;
        EM_ASM({
            if (Module['minimartWaiting']) Module['minimartWaiting']();
        });  // the bar shows what it waits for
        return false;
    });
    setFileWanter(wantFromPage);
    session = new Session;
    session->backend = std::move(backend);
    session->store = std::move(store);
    session->record = std::move(record);
    session->runner = std::make_unique<Runner>(Engine::get(), *session->backend, *session->record, loop);
    auto sync = [] {
        session->syncing = true;
        EM_ASM({ Module.minimartSync(); });
    };
    session->store->onWritten(sync);
    sync();  // whatever start-up wrote (a fresh store, the first scene's Awake), beside the first frame
    emscripten_set_main_loop(tick, 0, true);
    __builtin_unreachable();
}

}  // namespace mm::app::web

// ---- called by the page (web/pre.js and the browser test)
extern "C" {

// The store's files reached IndexedDB.
EMSCRIPTEN_KEEPALIVE void minimart_web_synced() {
    if (mm::app::web::session) mm::app::web::session->syncing = false;
}

// The page's env(safe-area-inset-*), in CSS pixels of a page width x height (web/pre.js tells them).
EMSCRIPTEN_KEEPALIVE void minimart_web_insets(double left, double top, double right, double bottom, double width,
                                              double height) {
    if (!(width > 0 && height > 0)) return;
    const double share[4] = {left / width, top / height, right / width, bottom / height};
    for (int i = 0; i < 4; ++i) mm::app::web::insetShare[i] = float(std::clamp(share[i], 0.0, 0.45));
}

// The player left (the phone was turned upright) or came back.
EMSCRIPTEN_KEEPALIVE void minimart_web_leave(int left) { mm::Engine::get().applicationPause(left != 0); }

// Where an object is on the screen, as the input scripts name it: "[x, y]" in screen pixels from the bottom
// left, or "null" when it isn't there.
EMSCRIPTEN_KEEPALIVE const char* minimart_web_locate(const char* target) {
    static std::string answer;
    answer = "null";
    mm::Engine& engine = mm::Engine::get();
    if (mm::GameObject* obj = mm::app::findTarget(engine, target))
        if (auto p = engine.screenPointOf(*obj))
            answer = "[" + std::to_string(p->x) + ", " + std::to_string(p->y) + "]";
    return answer.c_str();
}

// Game time and frames of the run so far: a test waits in game time, whatever the display's pace.
EMSCRIPTEN_KEEPALIVE double minimart_web_time() {
    return mm::app::web::session ? mm::app::web::session->runner->elapsed() : 0;
}
EMSCRIPTEN_KEEPALIVE double minimart_web_frames() {
    return mm::app::web::session ? double(mm::app::web::session->runner->framesRun()) : 0;
}

// The loaded scene as the desktop's dump command writes it (JSON).
EMSCRIPTEN_KEEPALIVE const char* minimart_web_dump() {
    static std::string answer;
    answer = mm::scene_data::dump(mm::Engine::get()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

}  // extern "C"
