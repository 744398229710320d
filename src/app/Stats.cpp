/*
 * Measures how long a run has lasted and what its frames cost, shows the recent figures as text
 * and can stream every frame to a JSON file. The process clock is taken during static
 * initialisation, so later readings count from before main. RunStats opens the JSON object in its
 * constructor, addFrame() appends one array element per call, and finish() must come last to close
 * the array and add the start-up and memory figures. The first write failure is kept in why_; it
 * stops further output to the file and comes back as the message from finish().
 */
#include "app/Stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace mm::app {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::size_t kOverlayFrames = 60;

// How long before our first line of code the launcher started us, when it said (date +%s%N at exec):
// that covers the dynamic loader and the libraries' own start-up too.
double launchLeadSeconds() {
    const char* start = std::getenv("MINIMART_START_NS");
    if (!start || !*start) return 0;
    // The launcher's stamp is wall time since the epoch, so it is compared with system_clock; the
    // steady clock has no such origin.
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const double lead = double(now - std::strtoll(start, nullptr, 10)) / 1e9;
    // A lead outside 0 to 60 s counts as none: text that isn't a number parses as 0, which makes
    // the lead decades long.
    return lead > 0 && lead < 60 ? lead : 0;
}

struct ProcessStart {
    Clock::time_point at = Clock::now();
    double lead = launchLeadSeconds();
};
const ProcessStart& processStart() {
    // Built on the first call, so a static in another file that asks earlier still gets the same
    // start.
    static const ProcessStart start;
    return start;
}
// Taken while the program's statics are made, before main.
[[maybe_unused]] const ProcessStart& kTakenEarly = processStart();

std::string ms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

double secondsSinceProcessStart() {
    const ProcessStart& s = processStart();
    return std::chrono::duration<double>(Clock::now() - s.at).count() + s.lead;
}

long peakRssKb() {
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) != 0) return 0;
    return long(use.ru_maxrss);  // KiB on Linux
}

RunStats::RunStats(std::optional<std::filesystem::path> file) : path_(std::move(file)) {
    if (!path_) return;
    file_ = std::fopen(path_->c_str(), "w");
    if (!file_) why_ = std::strerror(errno);
    else if (std::fputs("{\"frames\": [", file_) == EOF) why_ = std::strerror(errno);
}

RunStats::~RunStats() {
    if (file_) std::fclose(file_);
}

void RunStats::addFrame(Frame f) {
    if (file_ && why_.empty()) {
        const nlohmann::json j{{"frame", f.frame},        {"scene", f.scene},          {"step_ms", f.stepMs},
                               {"draw_ms", f.drawMs},     {"present_ms", f.presentMs}, {"fill", f.fill},
                               {"presented", f.presented}};
        // The comma goes before each element but the first, so the array is well formed wherever
        // it ends. With `replace`, a scene name that isn't valid UTF-8 doesn't throw.
        const std::string line = (written_++ ? ",\n " : "\n ") +
                                 j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) why_ = std::strerror(errno);
    }
    // Kept even without a file or after a failed write, as the overlay reads from here.
    frames_.push_back(std::move(f));
    if (frames_.size() > kOverlayFrames) frames_.pop_front();
}

std::vector<std::string> RunStats::overlayLines() const {
    std::vector<std::string> out;
    if (!frames_.empty()) {
        const Frame& f = frames_.back();
        out.push_back("frame " + std::to_string(f.frame) + " " + f.scene + ": step " + ms(f.stepMs) + " draw " +
                      ms(f.drawMs) + " present " + ms(f.presentMs) + " ms");
        std::vector<double> recent;
        for (auto it = frames_.rbegin(); it != frames_.rend() && recent.size() < kOverlayFrames; ++it)
            recent.push_back(it->totalMs());
        // Sorted, the middle and last entries are the median and worst: 10, 12, 15 and 40 ms give
        // index 2, so 15, and 40.
        std::sort(recent.begin(), recent.end());
        out.push_back("last " + std::to_string(recent.size()) + " frames: median " + ms(recent[recent.size() / 2]) +
                      " worst " + ms(recent.back()) + " ms");
    }
    out.push_back("start: store " + ms(startup.storeMs) + " window " + ms(startup.backendMs) + " audio " +
                  ms(startup.audioMs) + " scene " + ms(startup.firstSceneMs) + " first frame " +
                  ms(startup.firstFrameMs) + " ms");
    out.push_back("peak memory " + std::to_string(peakRssKb() / 1024) + " MB");
    return out;
}

bool RunStats::finish(std::string& error) {
    using nlohmann::json;
    if (!path_) return true;
    if (file_ && why_.empty()) {
        const json startupFigures{{"store_ms", startup.storeMs},
                                  {"backend_ms", startup.backendMs},
                                  {"audio_ms", startup.audioMs},
                                  {"first_scene_ms", startup.firstSceneMs},
                                  {"first_frame_ms", startup.firstFrameMs}};
        const std::string tail = "\n],\n \"startup\": " + startupFigures.dump() +
                                 ",\n \"peak_rss_kb\": " + std::to_string(peakRssKb()) + "}\n";
        // Flushing brings out errors of buffered writes, such as a full disk, while errno still
        // tells the reason.
        if (std::fwrite(tail.data(), 1, tail.size(), file_) != tail.size() || std::fflush(file_) != 0)
            why_ = std::strerror(errno);
    }
    if (file_ && std::fclose(file_) != 0 && why_.empty()) why_ = std::strerror(errno);
    // Keeps the destructor from closing the file again and addFrame() from writing to it.
    file_ = nullptr;
    if (why_.empty()) return true;
    error = "can't write " + path_->string() + " (" + why_ + ")";
    return false;
}

}  // namespace mm::app
