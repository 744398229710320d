// The level table (scenes/levels.json) on arbitrary bytes: it loads, or is refused with one short line naming
// the file, and the table loaded before stays.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "flow/LevelTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::scratch("levels") / "levels.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    const auto before = LevelTable::levels();
    std::string error;
    if (LevelTable::load(file, error)) {
        for (const auto& level : LevelTable::levels())
            if (level.customers < 1 || level.items < 1 || level.seconds < 1) std::abort();  // checked on the way in
        return 0;
    }
    fuzz::checkMessage(error, file.string() + ": ");
    if (LevelTable::levels().size() != before.size()) std::abort();
    return 0;
}
