// The scene loader on arbitrary bytes: a file either loads, and then plays a few frames with the game's real
// behaviours, or is refused with one short line.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace {
const std::filesystem::path kScenes = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";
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
        fuzz::checkMessage(error, "fuzz.json: ");
    }
    return 0;
}
