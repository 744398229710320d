// The settings store opening a damaged file: arbitrary bytes as settings.db (and, when the first byte is odd,
// part of them as the -wal a crash leaves beside it). The store opens whatever it finds (a bad file is kept
// aside), plays on, takes a write, and opens again; each of its notices is one short line naming the store.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"

namespace fs = std::filesystem;

namespace {
void put(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fuzz::scratch("settings") / "data";
    static const auto notices = [] {
        auto sink = std::make_shared<mm::CaptureSink>();
        mm::Notice::addSink(sink);
        return sink;
    }();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    if (size == 0) return 0;
    std::size_t dbSize = size - 1;
    if ((data[0] & 1) && size >= 3) dbSize = std::min<std::size_t>(size - 3, data[1] | std::size_t(data[2]) << 8);
    const std::uint8_t* db = data + (dbSize == size - 1 ? 1 : 3);
    put(dir / "settings.db", db, dbSize);
    if (db + dbSize < data + size) put(dir / "settings.db-wal", db + dbSize, std::size_t(data + size - db - dbSize));

    notices->lines.clear();
    bool taken = false;
    {
        auto store = mm::SqliteSettings::open(dir);
        for (const auto& [key, value] : store->all())
            if (store->getInt(key) != value) std::abort();
        store->setInt("level", 7);
        if (store->getInt("level") != 7) std::abort();
        // A file that passes the checks may still refuse the write (damage the quick check doesn't look for):
        // then it is held, and said.
        taken = store->persistent() && !store->holdsUnsaved();
    }
    auto again = mm::SqliteSettings::open(dir);
    if (taken && again->getInt("level") != 7) std::abort();  // a write that was taken is kept
    for (const auto& line : notices->lines) fuzz::checkMessage(line, (dir / "settings.db").string());
    return 0;
}
