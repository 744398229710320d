// Frame and start-up figures of a run, for --stats FILE and the F3 overlay: what the benchmarks read.
#pragma once
#include <deque>
#include <filesystem>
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
        double fill = 0;         // screens of pixels drawn
        bool presented = true;   // false: the screen was left as it was
        double totalMs() const { return stepMs + drawMs + presentMs; }
    };
    struct Startup {
        double storeMs = 0, backendMs = 0, audioMs = 0, firstSceneMs = 0, firstFrameMs = 0;
    };

    // keepAll: every frame, for the file; else only the last few the overlay reads, so a long play stays small.
    explicit RunStats(bool keepAll) : keepAll_(keepAll) {}
    void addFrame(Frame f);
    const std::deque<Frame>& frames() const { return frames_; }
    Startup startup;

    // The lines the overlay shows: the last frame, the median and worst of the last second, start-up, memory.
    std::vector<std::string> overlayLines() const;
    // One JSON object: "frames", "startup", "peak_rss_kb". False with a message when the file can't be written.
    bool write(const std::filesystem::path& file, std::string& error) const;

private:
    bool keepAll_;
    std::deque<Frame> frames_;
};

}  // namespace mm::app
