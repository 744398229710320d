// The autoplayer at the real checkouts: what it remembers of the item at the till ends with that item.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "flow/Checkout.h"
#include "menus/selectionmain.h"
#include "platform/core/Engine.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "shopping/ShoppingScene.h"
#include "support/CaseName.h"
#include "support/World.h"

namespace mm::autoplay {
namespace {

class AutoplayTill : public ::testing::TestWithParam<Checkout> {
protected:
    test::World world;
    MemorySettings store;
    Engine& e = Engine::get();

    void SetUp() override {
        Settings::use(&store);
        e.setSceneSource(scene_data::fileSource(std::string(MINIMART_SOURCE_DIR) + "/scenes"));
        checkout::use(GetParam());
    }
    void TearDown() override { Settings::use(nullptr); }

    // The counter of level 1 after a shop floor that served these lists; then the autoplayer plays it out.
    Tally play(const std::vector<std::vector<std::string>>& lists) {
        for (std::size_t i = 0; i < lists.size(); ++i) {
            ShoppingScene::arrayOfCharacterNumberUsed.push_back(int(i));
            ShoppingScene::arrayOfItemsOfCharacter.push_back(lists[i]);
        }
        selectionmain::numberOfCharacterApears = int(lists.size());
        selectionmain::selectedLevelNumber = 1;
        ShoppingScene::numberOfStarsEarned = 3;
        store.setInt("level", 1);
        EXPECT_TRUE(e.loadSceneNow("cashregister"));
        Options o;
        o.levels = 1;
        o.stuckDump = std::filesystem::path(::testing::TempDir()) / ("till-" + std::to_string(::getpid()) + ".json");
        Autoplayer player(e, o);
        for (int frame = 0; frame < 60 * 60 * 5 && player.beforeFrame(1.f / 60); ++frame) world.frames(1);
        EXPECT_FALSE(player.stuck()) << player.stuckLine();
        std::filesystem::remove(o.stuckDump);
        return player.tally();
    }
};

// The last good of one customer is the first of the next: the same object comes back to the till, unpriced.
TEST_P(AutoplayTill, TheSameGoodForTwoCustomersInARowIsPricedAgain) {
    const Tally t = play({{"jam", "juice"}, {"juice", "bread"}});
    EXPECT_EQ(t.levels, 1);
    EXPECT_EQ(t.won, 1) << "lost to patience: " << t.lostPatience;
    EXPECT_EQ(store.getInt("level1star", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Checkouts, AutoplayTill, ::testing::Values(Checkout::Calculator, Checkout::Scanner),
                         [](const auto& i) { return std::string(checkout::name(i.param)); });

}  // namespace
}  // namespace mm::autoplay
