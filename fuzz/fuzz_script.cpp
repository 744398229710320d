// Input scripts from arbitrary bytes: parsed, and when they parse, played on the real title screen for at most
// a few hundred frames. Commands that write files (dump, screenshot) are left out of the play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/HeadlessBackend.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "support/World.h"

namespace {
const std::filesystem::path kScenes = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";
constexpr mm::Vec2 kScreen{1200, 800};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mm::app::ScriptParse parsed = mm::app::parseScript(text, kScreen);
    if (parsed.error) {
        const std::string& m = parsed.error->message;
        if (m.find('\n') != std::string::npos || m.size() > 400) {
            std::fprintf(stderr, "bad message: %s\n", m.c_str());
            std::abort();
        }
        return 0;
    }
    mm::app::Script script;
    double seconds = 0;
    for (auto& c : parsed.script.commands) {
        if (c.op == mm::app::ScriptOp::Dump || c.op == mm::app::ScriptOp::Screenshot) continue;
        if (c.op == mm::app::ScriptOp::Wait || c.op == mm::app::ScriptOp::Hold) seconds += c.seconds;
        if (c.op == mm::app::ScriptOp::Frames) seconds += double(c.count) / 60;
        script.commands.push_back(c);
    }
    if (seconds > 10) return 0;  // long waits only cost time; the frame limit below stops the rest

    mm::test::World world;
    mm::MemorySettings store;
    mm::Settings::use(&store);
    mm::app::HeadlessBackend backend(kScreen, true);
    mm::Engine& engine = world.engine();
    engine.setPlatform(&backend.platform());
    engine.setSceneSource(mm::scene_data::fileSource(kScenes));
    if (engine.loadSceneNow("mainmenu")) {
        mm::CaptureSink record;
        mm::app::LoopConfig loop;
        loop.frames = 600;
        loop.scripted = true;
        loop.scriptName = "fuzz.txt";
        mm::app::Runner(engine, backend, record, loop).run(script);
    }
    engine.reset();
    engine.setPlatform(&world.platform());
    mm::Settings::use(nullptr);
    return 0;
}
