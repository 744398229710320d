// The other readers of scene files, on arbitrary bytes: the image lists (read at start and for the next scenes
// before any load checks the file), the read-ahead and the build ahead. The bytes are the scene and also a file
// it may include, so a scene that includes itself is tried too. Nothing may crash or hang; a file they can't
// read names nothing.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "platform/core/Assets.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace fs = std::filesystem;

namespace {
fs::path setUp() {
    const fs::path root = fuzz::scratch("images");
    fs::create_directories(root / "art");
    fs::create_directories(root / "scenes");
    for (const char* name : {"a", "ui/b"}) {
        fs::create_directories((root / "art" / name).parent_path());
        std::ofstream(root / "art" / (std::string(name) + ".png")) << "png";
    }
    std::error_code ec;
    fs::copy(fs::path(MINIMART_SOURCE_DIR) / "scenes" / "prefabs", root / "scenes" / "prefabs",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    mm::Assets::setRoot(root);
    return root / "scenes";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path scenes = setUp();
    for (const char* name : {"fuzz.json", "inc.json"})
        std::ofstream(scenes / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), long(size));
    mm::test::World world;  // the build ahead runs on the engine's thread, as in the game
    const auto listed = mm::scene_data::sceneImages(scenes, "fuzz");
    for (const auto& image : listed.images)
        if (image != "a" && image != "ui/b") std::abort();  // only names of images that are there
    mm::scene_data::fileImages(scenes, scenes / "inc.json");
    mm::scene_data::readAheadScenes(scenes, {"fuzz", "inc"}, true);
    const mm::scene_data::Roots* built = nullptr;
    while (!mm::scene_data::buildAhead(scenes, "fuzz", built)) {
    }
    return 0;
}
