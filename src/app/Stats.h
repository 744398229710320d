// Frame and start-up figures of a run, for --stats FILE and the F3 overlay: what the benchmarks read.
#pragma once
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mm::app {

// Seconds on the steady clock since the process started (as near as the process can tell: the launcher's
// $MINIMART_START_NS when given, else the earliest moment our own code ran).
double secondsSinceProcessStart();
// The most resident memory the process has had, in KiB; 0 where the system can't say.
long peakRssKb();

class RunStats {
public:
    struct Frame {
        long frame = 0;
        std::string scene;
        double stepMs = 0, drawMs = 0, presentMs = 0;
        double fill = 0;        // screens of pixels drawn
        bool presented = true;  // false: the screen was left as it was
        double totalMs() const { return stepMs + drawMs + presentMs; }
    };
    struct Startup {
        double storeMs = 0, backendMs = 0, audioMs = 0, firstSceneMs = 0, firstFrameMs = 0;
    };

    // With a file, every frame goes into it as the run goes (a long run keeps no more in memory than a short one);
    // the overlay reads only the last few either way.
    explicit RunStats(std::optional<std::filesystem::path> file = std::nullopt);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;
    void addFrame(Frame f);
    const std::deque<Frame>& frames() const { return frames_; }
    Startup startup;

    // The lines the overlay shows: the last frame, the median and worst of the last second, start-up, memory.
    std::vector<std::string> overlayLines() const;
    // Ends the file's one JSON object: "frames" (written so far), "startup", "peak_rss_kb". False with a message
    // (the system's reason) when the file could not be written.
    bool finish(std::string& error);

private:
    std::optional<std::filesystem::path> path_;
    std::FILE* file_ = nullptr;
    std::string why_;  // the first failure to write the file
    long written_ = 0;
    std::deque<Frame> frames_;
};

}  // namespace mm::app
