// Writing a whole file so that a failure is a failure: a full disk or /dev/full shows up at the last flush,
// which a plain stream only reports if asked after closing.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace mm {

// Writes bytes to file, replacing it. A missing folder is an error (nothing but the file is created). False
// with a message "can't write FILE: why" when any part of it failed.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace mm
