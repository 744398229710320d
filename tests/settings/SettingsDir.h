// The settings tests' own scratch folder (a fixture) and the helpers that write and read its files.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "support/CaseName.h"
#include "support/PlayFixture.h"

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace fs = std::filesystem;
using mm::SqliteSettings;
using Pairs = std::vector<std::pair<std::string, int>>;

namespace {

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain connection outside the store, as a test setup or a tampering player would use.
inline void runSql(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open(db.string().c_str(), &h);
    char* err = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
    const std::string why = err ? err : sqlite3_errmsg(h);
    sqlite3_free(err);
    sqlite3_close(h);
    if (rc != SQLITE_OK) throw std::runtime_error("sql failed: " + why);
}

// Bytes of a database built by sql in the default rollback-journal mode, so the file is complete.
inline std::string databaseBytes(const fs::path& scratch, const std::string& sql) {
    runSql(scratch, sql);
    std::string bytes = readBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

class SettingsDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        name += std::string("-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The pid too: several checkouts may run these tests at once.
        root = fs::temp_directory_path() / ("mm-settings-test-" + std::to_string(getpid()) + "-" + name);
        restoreAndRemove();
        dir = root / "data";
        fs::create_directories(dir);
        // The store's lines are notices, the program's own, not the game's log.
        log = std::make_shared<mm::CaptureSink>();
        mm::Notice::addSink(log);
    }
    void TearDown() override {
        mm::Notice::removeSink(log);
        restoreAndRemove();
    }
    void restoreAndRemove() {
        std::error_code ec;
        if (fs::exists(root / "data", ec))
            fs::permissions(root / "data", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    fs::path db() const { return dir / "settings.db"; }
    std::unique_ptr<SqliteSettings> reopen() {
        log->lines.clear();
        return SqliteSettings::open(dir);
    }

    fs::path root, dir;
    std::shared_ptr<mm::CaptureSink> log;
};

}  // namespace
