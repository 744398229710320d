/*
 * Replaces a file's contents in one truncating binary write, and turns a failure to open, write or
 * close into a false result with a message.
 */
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace mm {

bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const auto folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        error = "can't write " + file.string() + ": there is no folder " + folder.string();
        return false;
    }
    // A stream isn't bound to set errno, so a stale value would add an unrelated reason to the
    // message.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (out.fail()) {
        error = "can't write " + file.string() + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace mm
