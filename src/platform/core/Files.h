// The one road to files. Reading: every asset and scene goes through readFile/fileExists, so a platform whose
// files are not on a disk (an APK's assets) can serve them from elsewhere; the SDL build sets SDL's file calls
// as the source at start, builds without SDL read the disk. Writing a whole file so that a failure is a failure:
// a full disk or /dev/full shows up at the last flush, which a plain stream only reports if asked after closing.
#pragma once
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace mm {

// Where files are read from. Both members set, or both null for the disk.
struct FileSource {
    // Up to `limit` + 1 bytes of the file into `out` (so a caller can tell a file past its limit); false when
    // the file can't be opened or read, with the reason in `why`.
    bool (*read)(const std::filesystem::path& file, std::string& out, std::size_t limit, std::string& why) = nullptr;
    bool (*exists)(const std::filesystem::path& file) = nullptr;
};
void setFileSource(FileSource source);

constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max() - 1;
// False with "can't read FILE: why" in `error`.
bool readFile(const std::filesystem::path& file, std::string& out, std::string& error, std::size_t limit = kWholeFile);
// A file that can be opened for reading (not a folder).
bool fileExists(const std::filesystem::path& file);
// A file wanted soon that may not be here yet: a platform that brings some files after the start (a browser) is
// asked to bring it; elsewhere nothing happens. Until it has come it reads as missing. Wants made before the
// platform says how it brings files are passed on when it does.
void wantFile(const std::filesystem::path& file);
void setFileWanter(void (*want)(const std::filesystem::path& file));

// Writes bytes to file, replacing it. A missing folder is an error (nothing but the file is created). False
// with a message "can't write FILE: why" when any part of it failed.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace mm
