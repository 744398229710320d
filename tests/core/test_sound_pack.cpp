// Sound packs: a clip read out of one is the pack's header followed by its own bytes; a damaged pack or a missing
// clip is refused with the file and the problem named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/SoundPack.h"
#include "support/CaseName.h"

namespace mm {
namespace {

struct PackCase {
    const char* name;
    std::string file;    // the pack's bytes
    const char* key;     // the clip asked for
    std::string want;    // its bytes, or "" when refused
    const char* saying;  // a part of the error when refused
};

const std::string kIndex = "minimart voices 1\nheader\t0\t4\n32\t4\t3\tthirty-two\nstart\t7\t2\n\n";
const std::string kData = "HEAD32!go";

class SoundPackRead : public ::testing::TestWithParam<PackCase> {};

TEST_P(SoundPackRead, GivesTheHeaderAndTheClipOrSaysWhatIsWrong) {
    const PackCase& c = GetParam();
    const auto file = std::filesystem::path(::testing::TempDir()) / (std::string(c.name) + ".pack");
    std::string error;
    ASSERT_TRUE(writeWholeFile(file, c.file, error)) << error;
    soundpack::forget();
    std::string bytes;
    const bool read = soundpack::read(file, c.key, bytes, error);
    EXPECT_EQ(read, !c.want.empty()) << error;
    if (read) EXPECT_EQ(bytes, c.want);
    else EXPECT_NE(error.find(file.string() + ": " + c.saying), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundPackRead,
    ::testing::Values(PackCase{"Number", kIndex + kData, "32", "HEAD32!", ""},
                      PackCase{"PageLine", kIndex + kData, "start", "HEADgo", ""},
                      PackCase{"NoSuchClip", kIndex + kData, "33", "", "no clip \"33\""},
                      PackCase{"NotAPack", "OggS" + kData, "32", "", "not a voice pack"},
                      PackCase{"NoEndToTheIndex", "minimart voices 1\nheader\t0\t4\n", "32", "",
                               "its index has no end"},
                      PackCase{"ClipPastTheEnd", "minimart voices 1\nheader\t0\t4\n32\t4\t30\n\n" + kData, "32", "",
                               "line 3: not KEY, OFFSET, LENGTH within the file"},
                      PackCase{"NoHeader", "minimart voices 1\n32\t0\t3\n\n" + kData, "32", "", "no header"}),
    test::ByName{});

TEST(SoundPackName, ClipsOfAPackAreNamedPackHashKey) {
    EXPECT_EQ(soundpack::join("voices/de", "32"), "voices/de#32");
    const auto name = soundpack::split("voices/de#32");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->pack, "voices/de");
    EXPECT_EQ(name->key, "32");
    EXPECT_FALSE(soundpack::split("click"));
}

}  // namespace
}  // namespace mm
