/*
 * Every read and existence check goes through g_source, a pair of functions that starts out as the
 * disk versions and can be swapped by setFileSource. Wanted files go straight to g_want once it is
 * set; until then they wait in g_wanted.
 */
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

namespace mm {

namespace {
bool readDisk(const std::filesystem::path& file, std::string& out, std::size_t limit, std::string& why) {
    // Cleared so that a failure here can't be reported with the reason of some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = errno ? std::strerror(errno) : "it can't be opened";
        return false;
    }
    out.clear();
    // A 70,000-byte file takes two blocks: 65,536 bytes, then a read that hits the end of the file
    // and fails but still leaves 4,464 in gcount(), which the loop keeps.
    char buf[1 << 16];
    while (out.size() <= limit && in.read(buf, sizeof buf).gcount() > 0) out.append(buf, std::size_t(in.gcount()));
    if (in.bad()) {
        why = errno ? std::strerror(errno) : "a read failed";
        return false;
    }
    return true;
}

bool existsOnDisk(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

FileSource g_source{readDisk, existsOnDisk};
void (*g_want)(const std::filesystem::path&) = nullptr;
std::set<std::filesystem::path> g_wanted;  // before there was a wanter
}  // namespace

void setFileSource(FileSource source) {
    // Half a source counts as none, so the existence check and the read can't answer from
    // different places.
    g_source = source.read && source.exists ? source : FileSource{readDisk, existsOnDisk};
}

bool readFile(const std::filesystem::path& file, std::string& out, std::string& error, std::size_t limit) {
    std::string why;
    if (g_source.read(file, out, limit, why)) return true;
    error = "can't read " + file.string() + ": " + why;
    return false;
}

bool fileExists(const std::filesystem::path& file) { return g_source.exists(file); }

void wantFile(const std::filesystem::path& file) {
    if (g_want) g_want(file);
    else g_wanted.insert(file);
}

void setFileWanter(void (*want)(const std::filesystem::path& file)) {
    g_want = want;
    if (!want) return;
    // Taken out of g_wanted before the calls: want may itself call wantFile without disturbing
    // this loop.
    std::set<std::filesystem::path> wanted;
    wanted.swap(g_wanted);
    for (const auto& f : wanted) want(f);
}

bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const auto folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        error = "can't write " + file.string() + ": there is no folder " + folder.string();
        return false;
    }
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so the one check of fail() after it covers the open,
    // the write and the flush.
    out.close();
    if (out.fail()) {
        error = "can't write " + file.string() + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace mm
