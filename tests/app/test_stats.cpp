// --stats: every frame reaches the file, while the run keeps only the few the overlay shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Stats.h"

namespace mm::app {
namespace {

// Feeds 20000 frames to RunStats, checks what stays in memory while it runs, then parses the JSON
// file it leaves behind. The inner block ends before the file is read, so the object is gone by
// then and the test sees only what reached the disk.
TEST(RunStats, FramesGoToTheFileAsTheRunGoes) {
    // The process id keeps test processes running side by side from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("mm-stats-" + std::to_string(getpid()) + ".json");
    {
        RunStats stats(file);
        for (long i = 1; i <= 20000; ++i) stats.addFrame({i, "shopping", 0.5, 1.5, 0.25});
        EXPECT_EQ(stats.frames().size(), 60u) << "only what the overlay reads stays in memory";
        EXPECT_EQ(stats.frames().back().frame, 20000);
        EXPECT_GT(std::filesystem::file_size(file), 0u) << "written as it goes, not at the end";
        stats.startup.firstFrameMs = 80;
        std::string error;
        ASSERT_TRUE(stats.finish(error)) << error;
    }
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in);
    std::filesystem::remove(file);
    ASSERT_EQ(doc["frames"].size(), 20000u);
    // Numbering starts at 1, so index 19999 holds frame 20000.
    EXPECT_EQ(doc["frames"][19999]["frame"], 20000);
    EXPECT_EQ(doc["frames"][0]["scene"], "shopping");
    EXPECT_DOUBLE_EQ(doc["frames"][0]["draw_ms"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(doc["startup"]["first_frame_ms"].get<double>(), 80);
    EXPECT_GT(doc["peak_rss_kb"].get<long>(), 0);
}

}  // namespace
}  // namespace mm::app
