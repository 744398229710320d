// Scenes, prefabs and the art's sizes come through the one file layer: served from somewhere that is no folder
// on the disk (as an APK's assets are), they load as from the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// Files by path, as a packed archive would hold them; the disk is never asked.
std::map<std::string, std::string>& packed() {
    static std::map<std::string, std::string> files;
    return files;
}
bool readPacked(const fs::path& file, std::string& out, std::size_t limit, std::string& why) {
    auto it = packed().find(file.generic_string());
    if (it == packed().end()) {
        why = "not in the archive";
        return false;
    }
    out = it->second.substr(0, limit + 1);
    return true;
}
bool inPacked(const fs::path& file) { return packed().count(file.generic_string()) > 0; }

class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path fixtures = fs::path(MINIMART_TEST_DIR) / "fixtures";
        for (const auto& e : fs::recursive_directory_iterator(fixtures)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            packed()["apk/scenes/" + fs::relative(e.path(), fixtures).generic_string()] = text.str();
        }
        packed()["apk/assets/art/nominal_sizes.txt"] = "shop/sign 140 60\n";
        packed()["apk/assets/art/shop/sign.png"] = "\x89PNG";
        setFileSource({readPacked, inPacked});
    }
    void TearDown() override {
        setFileSource({});
        packed().clear();
        Assets::setRoot("assets");
    }
    test::World world;
};

TEST_F(FileSourceTest, ScenesWithPrefabsAndArtSizesLoadFromIt) {
    ASSERT_FALSE(fs::exists("apk")) << "the test needs a path that is not on the disk";
    world.engine().setSceneSource(scene_data::fileSource("apk/scenes"));
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy")) << world.log().lines.back();
    EXPECT_NE(world.engine().findPath("Canvas/Pages/WinningPage"), nullptr);

    Assets::setRoot("apk/assets");
    EXPECT_EQ(Assets::imageSize("shop/sign"), Vec2(140, 60));
    EXPECT_FALSE(Assets::imageSize("shop/none")) << "an image the archive lacks is missing";
}

TEST_F(FileSourceTest, AMissingFileSaysWhy) {
    std::string text, error;
    EXPECT_FALSE(readFile("apk/scenes/nothing.json", text, error));
    EXPECT_EQ(error, "can't read apk/scenes/nothing.json: not in the archive");
}

}  // namespace
}  // namespace mm
