// What every fuzz target holds a reader of outside files to: no crash (the sanitizers see to that), and a
// refusal that is one short line naming its file. A message that breaks that rule is a finding like a crash.
#pragma once
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void checkMessage(const std::string& message, const std::string& file) {
    if ((file.empty() || message.find(file) != std::string::npos) && message.find('\n') == std::string::npos &&
        message.size() <= 400)
        return;
    std::fprintf(stderr, "bad message: %s\n", message.c_str());
    std::abort();
}

// A folder of this process's own for the files a target writes (several targets run at once), in memory where
// there is such a folder: the store syncs every write, which a disk would make the slowest part of a run.
inline std::filesystem::path scratch(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path dir = base / ("minimart-fuzz-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace fuzz
