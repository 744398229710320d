// Engine services as the headless backend records them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "support/World.h"

namespace mm {
namespace {

// Runs the engine's sound, particle, material and animator services without a real screen or
// speaker, and checks what is left behind. A test creates objects through the shared engine, acts
// on them, then reads the component's own state or the sound events that the headless platform
// recorded. The image-size test needs no scene: it writes small files to a temporary folder and
// points Assets at them. That root is shared by the whole process, so the test has to set it back
// when it ends.
class ServicesTest : public ::testing::Test {
protected:
    test::World world;
    Engine& e = Engine::get();
};

TEST_F(ServicesTest, SoundsPlayOnlyWhenEnabledAndLoopsUntilStopped) {
    auto* tick = e.createObject("tick")->add<AudioSource>();
    tick->clip = "tick";
    tick->loop = true;
    tick->playOnAwake = true;
    tick->setEnabled(false);
    tick->play();
    EXPECT_FALSE(tick->isPlaying()) << "a disabled source stays silent";
    tick->setEnabled(true);
    EXPECT_TRUE(tick->isPlaying()) << "enabling a play-on-awake loop starts it";
    tick->setEnabled(false);
    EXPECT_FALSE(tick->isPlaying());
    auto& ev = world.platform().soundEvents;
    // The refused play() leaves no event, so the two recorded are the start on enabling and the
    // stop on disabling.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_TRUE(ev[0].play);
    EXPECT_FALSE(ev[1].play);
    EXPECT_EQ(ev[0].object, "tick");
}

// Hours of headless play must not keep every sound: the record keeps the latest and counts the rest.
TEST_F(ServicesTest, SoundRecordKeepsTheLatestWithinItsSize) {
    auto* click = e.createObject("click")->add<AudioSource>();
    // Enough plays to fill the record three times over, with 7 more so that the total is no
    // multiple of its size.
    constexpr std::size_t kPlays = 3 * HeadlessPlatform::kSoundRecord + 7;
    for (std::size_t i = 0; i < kPlays; ++i) {
        click->clip = "c" + std::to_string(i);
        click->play();
    }
    const auto& ev = world.platform().soundEvents;
    EXPECT_LE(ev.size(), HeadlessPlatform::kSoundRecord);
    EXPECT_EQ(ev.size() + world.platform().soundEventsDropped, kPlays);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.back().clip, "c" + std::to_string(kPlays - 1));
    // Clips are numbered in play order, so if 5 were dropped the oldest one kept must be c5: the
    // record loses its oldest entries first.
    EXPECT_EQ(ev.front().clip, "c" + std::to_string(world.platform().soundEventsDropped));
}

TEST_F(ServicesTest, ParticlesPlayForTheirLifetime) {
    GameObject* fx = e.createObject("11");
    auto* p = fx->add<ParticleSystem>();
    p->duration = 0.5f;
    p->lifetime = 1.f;
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particles().size(), std::size_t(p->burst));
    // 0.6 s lies past the 0.5 s of emission but within the 1 s that a particle lives.
    world.seconds(0.6f);
    EXPECT_TRUE(p->isPlaying()) << "emission is over, the particles still fly";
    // Now 1.6 s in, past 0.5 + 1 = 1.5 s, when a particle emitted at the very end would expire.
    world.seconds(1.f);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ServicesTest, MaterialOffsetsEndWithTheRunAndAnimatorsKeepTheirFlags) {
    Materials::setTextureOffset("scroll", {0.25f, 0});
    EXPECT_EQ(Materials::textureOffset("scroll"), Vec2(0.25f, 0));
    e.reset();
    EXPECT_EQ(Materials::textureOffset("scroll"), Vec2(0, 0));

    auto* anim = e.createObject("customer")->add<Animator>();
    anim->setBool("Walking", true);
    EXPECT_TRUE(anim->getBool("Walking"));
    EXPECT_FALSE(anim->getBool("Other"));
    // One setBool makes one entry; the two reads add none, even for a flag that was never set.
    EXPECT_EQ(anim->history.size(), 1u);
}

// Art is rendered at the size it is drawn; the game places it by its nominal size, which the build lists.
TEST(AssetsTest, ImagesAreSizedByTheirNominalSizeWhereListedElseByTheirPixels) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "nominal";
    // Files left by an earlier run could make an image exist that the test expects to be missing.
    fs::remove_all(root);
    fs::create_directories(root / "art" / "a");
    // A PNG header: signature, IHDR length and type, width and height.
    auto png = [&](const char* name, unsigned char w, unsigned char h) {
        // Width and height are big-endian 32-bit numbers at bytes 16 and 20. Only their last byte
        // is filled, so sizes go up to 255.
        const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    w,    0, 0, 0, h};
        std::ofstream(root / "art" / "a" / (std::string(name) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(head), sizeof head);
    };
    png("small", 30, 20);  // drawn at 30 x 20, placed as 120 x 80
    png("plain", 50, 40);
    std::ofstream(root / "art" / "nominal_sizes.txt") << "a/small 120 80\na/gone 10 10\n";
    Assets::setRoot(root);
    EXPECT_EQ(Assets::imageSize("a/small"), Vec2(120, 80));
    EXPECT_EQ(Assets::imageSize("a/plain"), Vec2(50, 40));
    EXPECT_EQ(Assets::imageSize("a/gone"), std::nullopt) << "listed, but no file: missing";
    Assets::setRoot("assets");
}

}  // namespace
}  // namespace mm
