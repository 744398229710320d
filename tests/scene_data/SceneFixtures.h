// The scene tests' fixture files.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mm::test {

inline const std::filesystem::path kFixtures = std::filesystem::path(MINIMART_TEST_DIR) / "fixtures";

// Reading in binary keeps the file's bytes as they are. A file that can't be opened gives an empty
// string, not an error.
inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace mm::test
