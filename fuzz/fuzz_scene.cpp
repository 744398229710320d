// Scene files (and the level table, which is read by the same rules) from arbitrary bytes. A file either
// loads, and then plays a few frames with the game's real behaviours, or is refused with one short line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/LevelTable.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace {

const std::filesystem::path kScenes = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";

// A message that breaks the rules is a finding like a crash.
void checkMessage(const std::string& error, const std::string& file) {
    if (error.rfind(file + ": ", 0) == 0 && error.find('\n') == std::string::npos && error.size() <= 400) return;
    std::fprintf(stderr, "bad message: %s\n", error.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mm::test::World world;
    mm::Engine& engine = world.engine();
    mm::scene_data::Roots roots;
    std::string error;
    if (mm::scene_data::loadString(text, roots, error, "fuzz.json", kScenes)) {
        engine.setSceneSource([&roots](const std::string&, mm::scene_data::Roots& out, std::string&) {
            out = std::move(roots);
            return true;
        });
        if (engine.loadSceneNow("fuzz")) world.frames(3);
    } else {
        checkMessage(error, "fuzz.json");
    }

    if (text.find("levels") != std::string::npos) {
        static const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("minimart-fuzz-levels-" + std::to_string(getpid()) + ".json");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        if (!LevelTable::load(file, error)) checkMessage(error, file.string());
    }
    return 0;
}
