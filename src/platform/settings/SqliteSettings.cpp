#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "platform/settings/StoreFiles.h"
#include "platform/settings/WalSync.h"

namespace mm {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";

constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite's words for what went wrong, on one short line: a damaged file's schema text, which it may quote, can
// run over several.
std::string errorOf(sqlite3* db) {
    const std::string q = quoted(sqlite3_errmsg(db), 160);
    return q.substr(1, q.size() - 2);
}

struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// Runs sql, handing each row to onRow. Returns the SQLite result code; on failure why holds the message.
template <class OnRow>
int eachRow(sqlite3* db, const char* sql, std::string& why, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = errorOf(db);
    return rc;
}

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(s, col))};
}

bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Contention or lack of memory says nothing about the file, so it must not be moved aside for it.
bool transient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT: return true;
        default: return false;
    }
}

// The disk failed or is full: that says nothing about the file either, and moving a good store aside for it
// would lose the player's progress the moment the disk has room again.
bool diskTrouble(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

// What SQLite says when it may not write beside the file (e.g. a WAL file in a read-only directory).
bool lockedOut(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// A read-only, lock-free view of the file: needs no side files, so it works in a read-only directory.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    std::string p = file.generic_string();
    if (p.size() > 1 && p[1] == ':') uri += '/';  // drive letter
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : p) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || c == ':') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

struct SqliteSettings::Attempt {
    // Empty: a database with no tables at all (a 0-byte file counts), as a first start killed before its first
    // write leaves it. That is a fresh store, not a corrupt one.
    enum Kind { Ok, BadFile, Unwritable, Empty } kind = Ok;
    std::string why;
    int rc = 0;  // SQLite result code behind why
};

namespace {
using Attempt = SqliteSettings::Attempt;

struct LoadStats {
    int adjusted = 0;    // out of range or not whole: clamped / truncated
    int ignored = 0;     // no usable key or value
    bool empty = false;  // no tables at all
};

// Checks the file is a sound database holding our table, and reads every row.
// Writes nothing: a bad file must be kept aside exactly as it was found.
int validateAndLoad(sqlite3* db, MemorySettings& out, LoadStats& stats, std::string& why) {
    std::string check;
    // The full check, not the quick one: a key index out of step with its rows passes the quick check, and then
    // a write of one key lands on another. A store of a few dozen rows is checked in well under a millisecond.
    int rc = eachRow(db, "PRAGMA integrity_check", why, [&](sqlite3_stmt* s) {
        if (check.empty()) check = columnText(s, 0);
    });
    if (rc != SQLITE_OK) return rc;
    if (check != "ok") {
        why = "integrity check: " + quoted(check, 160);  // SQLite's report runs over several lines
        return SQLITE_CORRUPT;
    }

    int columns = 0;
    bool keyOk = false, valueOk = false;
    rc = eachRow(db, "PRAGMA table_info(settings)", why, [&](sqlite3_stmt* s) {
        ++columns;
        const std::string name = columnText(s, 1), type = columnText(s, 2);
        const bool notNull = sqlite3_column_int(s, 3) != 0;
        const int pk = sqlite3_column_int(s, 5);
        if (sameWord(name, "key") && sameWord(type, "TEXT") && pk == 1) keyOk = true;
        if (sameWord(name, "value") && sameWord(type, "INTEGER") && notNull && pk == 0) valueOk = true;
    });
    if (rc != SQLITE_OK) return rc;
    if (columns == 0) {
        int tables = 0;
        rc = eachRow(db, "SELECT count(*) FROM sqlite_master", why,
                     [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
        if (rc != SQLITE_OK) return rc;
        stats.empty = tables == 0;
        if (stats.empty) return SQLITE_OK;
        why = "no settings table";
        return SQLITE_CORRUPT;
    }
    if (columns != 2 || !keyOk || !valueOk) {
        why = "settings table has the wrong columns";
        return SQLITE_CORRUPT;
    }

    return eachRow(db, "SELECT key, value FROM settings", why, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            ++stats.ignored;
            return;
        }
        // Integer affinity already turned numeric text into numbers; what is left can't be read as one.
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX);
                if (clamped != v) ++stats.adjusted;
                out.setInt(columnText(s, 0), static_cast<int>(clamped));
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(s, 1);
                const double clamped = std::clamp<double>(v, INT_MIN, INT_MAX);
                ++stats.adjusted;
                out.setInt(columnText(s, 0), static_cast<int>(clamped));
                break;
            }
            default: ++stats.ignored;
        }
    });
}

// Opens file into db (left open for the caller to close) and loads it, writing nothing.
Attempt::Kind kindOf(int rc) { return transient(rc) || diskTrouble(rc) ? Attempt::Unwritable : Attempt::BadFile; }

Attempt openAndLoad(const std::string& name, int flags, sqlite3*& db, MemorySettings& out, LoadStats& stats) {
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return {kindOf(rc), errorOf(db), rc};
    // Closing must not fold a -wal into a file that turns out to be bad.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may hold the lock briefly; wait a little rather than give up.
    sqlite3_busy_timeout(db, 200);
    std::string why;
    rc = validateAndLoad(db, out, stats, why);
    if (rc != SQLITE_OK) return {kindOf(rc), why, rc};
    return {stats.empty ? Attempt::Empty : Attempt::Ok, {}, 0};
}

std::string noPersist(const std::string& what) {
    return what + "; settings will not persist this session unless the disk takes them later";
}

constexpr const char* kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

}  // namespace

SqliteSettings::SqliteSettings(fs::path path) : path_(std::move(path)) {}

bool SqliteSettings::isStoreFile(const fs::path& dataDir, const fs::path& file) {
    std::error_code ec;
    const fs::path dir = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
    const fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    auto ours = [](const fs::path& name) { return name.string().rfind(kFileName, 0) == 0; };
    if (target.parent_path() == dir && ours(target.filename())) return true;
    // Another name for one of them (a hard link, a bind mount).
    if (!fs::exists(target, ec)) return false;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (ours(e.path().filename()) && fs::equivalent(e.path(), target, ec)) return true;
    return false;
}

SqliteSettings::~SqliteSettings() {
    syncer_.reset();
    closeDb();
}

void SqliteSettings::waitSynced() {
    if (syncer_) syncer_->wait();
}

void SqliteSettings::suspend() {
    if (!db_) return;
    waitSynced();
    // The -wal folded into the file and emptied: a copy of settings.db alone is the whole store.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    closeDb();
    suspended_ = true;
}

void SqliteSettings::resume() {
    if (!suspended_) return;
    suspended_ = false;
    // What it holds is what was written: nothing changed while it was closed.
    const MemorySettings mine = cache_;
    const std::string line = connect();
    if (!line.empty()) notice(line);
    if (!db_) {
        cache_ = mine;  // the disk went away meanwhile: played on from memory, as at a start that failed
        return;
    }
    for (const auto& key : held_) cache_.setInt(key, mine.getInt(key));  // refused before, still to be saved
}

void SqliteSettings::closeDb() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteSettings::Attempt SqliteSettings::configureForWrites() {
    std::string why;
    if (sqlite3_db_readonly(db_, "main") == 1) return {Attempt::Unwritable, "the file is read-only"};
    // WAL: a commit appends to the -wal. With synchronous=FULL it fsyncs it too, a millisecond or more on the
    // caller's thread; with NORMAL it doesn't, and the WalSyncer does it moments later on its own, so a power cut
    // can only lose the writes of those moments (a killed process loses none: they are in the file). The
    // rollback journal syncs the journal, the database and the directory on every commit, several times the
    // cost for each slider step. (The browser's store syncs each commit: see WalSync.h.)
    if (eachRow(db_, "PRAGMA journal_mode=WAL", why, [](sqlite3_stmt*) {}) != SQLITE_OK ||
        sqlite3_exec(db_, WalSyncer::kSynchronous, nullptr, nullptr, nullptr) != SQLITE_OK ||
        // macOS fsync leaves data in the drive's cache; F_FULLFSYNC doesn't. No effect elsewhere.
        sqlite3_exec(db_, "PRAGMA fullfsync=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {Attempt::Unwritable, why.empty() ? errorOf(db_) : why};
    if (sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        return {Attempt::Unwritable, errorOf(db_)};
    // The first commit into an empty -wal writes its header and syncs it, whatever the setting: done here, on
    // the thread that opens the store, with a write that changes nothing, rather than in the game's first change.
    int version = 0;
    if (WalSyncer::kSyncsHeaderAtOpen &&
        (eachRow(db_, "PRAGMA user_version", why, [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); }) !=
             SQLITE_OK ||
         sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr) !=
             SQLITE_OK))
        return {Attempt::Unwritable, why.empty() ? errorOf(db_) : why};
    if (!syncer_) syncer_ = std::make_unique<WalSyncer>(fs::path(path_.string() + "-wal"));
    return {};
}

SqliteSettings::Attempt SqliteSettings::openExisting(int& adjusted, int& ignored) {
    // SQLite recovers on open: it may roll back or delete a leftover journal and checkpoint a -wal.
    // That is right for a good file, but a bad one must be kept as it was found, so after a crash
    // (companions present) the check runs on a copy first and the originals stay untouched until it passes.
    fs::path probe = path_;
    probe += ".check";
    removeWithCompanions(probe);
    if (hasCompanions(path_)) {
        if (copyWithCompanions(path_, probe)) {
            sqlite3* db = nullptr;
            MemorySettings scratch;
            LoadStats stats;
            Attempt a = openAndLoad(probe.string(), SQLITE_OPEN_READWRITE, db, scratch, stats);
            sqlite3_close_v2(db);
            if (a.kind != Attempt::Ok && a.kind != Attempt::Empty) {
                removeWithCompanions(probe);
                return a;
            }
        }
        removeWithCompanions(probe);  // also what a copy onto a full disk left
    }

    MemorySettings loaded;
    LoadStats stats;
    Attempt a = openAndLoad(path_.string(), SQLITE_OPEN_READWRITE, db_, loaded, stats);
    if ((a.kind == Attempt::BadFile && lockedOut(a.rc)) || (a.kind == Attempt::Unwritable && diskTrouble(a.rc))) {
        // The file may be fine and only its directory locked, or the disk full: read what it holds, write
        // nothing, and leave it where it is whatever the read says.
        closeDb();
        sqlite3* db = nullptr;
        MemorySettings readOnly;
        LoadStats roStats;
        Attempt ro = openAndLoad(immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db, readOnly, roStats);
        sqlite3_close_v2(db);
        if (ro.kind == Attempt::Ok || diskTrouble(a.rc)) {
            if (ro.kind == Attempt::Ok) cache_ = std::move(readOnly);
            adjusted = roStats.adjusted;
            ignored = roStats.ignored;
            return {Attempt::Unwritable, a.why, a.rc};
        }
    }
    if (a.kind != Attempt::Ok) return a;
    cache_ = std::move(loaded);
    adjusted = stats.adjusted;
    ignored = stats.ignored;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    makePrivate(path_);
    return configureForWrites();
}

SqliteSettings::Attempt SqliteSettings::createFresh() {
    const int rc = sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return {Attempt::Unwritable, errorOf(db_), rc};
    makePrivate(path_);  // before the first write makes the side files, which take the file's mode
    sqlite3_busy_timeout(db_, 200);
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return {Attempt::Unwritable, errorOf(db_), sqlite3_extended_errcode(db_)};
    return configureForWrites();
}

std::optional<std::string> SqliteSettings::takeBackKeptStore() {
    // Only a file that passes every check now was ever kept aside for a fault of the disk rather than its own.
    const fs::path dir = path_.parent_path();
    const std::string base = path_.filename().string();
    unsigned newest = 0;
    while (newest < 100000 && present(dir / (base + ".corrupt-" + std::to_string(newest + 1)))) ++newest;
    for (unsigned n = newest; n >= 1; --n) {
        const fs::path kept = dir / (base + ".corrupt-" + std::to_string(n));
        if (hasCompanions(kept)) continue;  // its -wal would need replaying; not worth the risk here
        sqlite3* db = nullptr;
        MemorySettings values;
        LoadStats stats;
        Attempt a = openAndLoad(immutableUri(kept), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db, values, stats);
        sqlite3_close_v2(db);
        if (a.kind != Attempt::Ok || values.all().empty()) continue;
        std::error_code ec;
        if (!moveAside(path_, ec)) return std::nullopt;  // the empty leftover goes aside, never deleted
        fs::rename(kept, path_, ec);
        if (ec) return std::nullopt;
        return kept.filename().string();
    }
    return std::nullopt;
}

std::string SqliteSettings::connect() {
    const std::string shown = path_.string();
    std::error_code ec;
    createPrivateDirectories(path_.parent_path(), ec);
    if (ec) return noPersist("Settings store " + shown + " cannot be created (data directory: " + ec.message() + ")");

    std::string keptAs, badWhy, note;
    const bool wasThere = present(path_);
    if (wasThere) {
        int adjusted = 0, ignored = 0;
        Attempt a = openExisting(adjusted, ignored);
        if (a.kind == Attempt::Empty) {
            closeDb();
            if (auto back = takeBackKeptStore()) {
                a = openExisting(adjusted, ignored);
                note = "Settings store " + shown + " was empty; took back " + *back +
                       ", a sound store that an earlier start had kept aside";
            }
        }
        if (a.kind == Attempt::Ok) {
            if (adjusted || ignored)
                return "Settings store " + shown + " held tampered values: adjusted " + std::to_string(adjusted) +
                       " to fit a 32-bit integer, ignored " + std::to_string(ignored) + " unusable";
            return note;
        }
        closeDb();
        if (a.kind == Attempt::Unwritable) {
            // The file may be fine; leave it where it is and run on what was read.
            return noPersist("Settings store " + shown + " cannot be written (" + a.why + ")");
        }
        if (a.kind == Attempt::BadFile) {
            cache_.clear();
            auto moved = moveAside(path_, ec);
            if (!moved)
                return noPersist("Settings store " + shown + " is unreadable (" + a.why +
                                 ") and could not be moved aside (" + ec.message() + ")");
            keptAs = moved->filename().string();
            badWhy = a.why;
        }
        // Empty: the fresh store is started in the file itself.
    }

    Attempt a = createFresh();
    if (a.kind != Attempt::Ok) {
        closeDb();
        if (keptAs.empty()) return noPersist("Settings store " + shown + " cannot be created (" + a.why + ")");
        return noPersist("Settings store " + shown + " is unreadable (" + badWhy + "); kept it as " + keptAs +
                         " but could not start a fresh one (" + a.why + ")");
    }
    if (!keptAs.empty())
        return "Settings store " + shown + " is unreadable (" + badWhy + "); kept it as " + keptAs +
               " and started a fresh one";
    if (wasThere) return "Settings store " + shown + " held no settings yet; started afresh in it";
    return "Settings store " + shown + " not found; started a fresh one";
}

std::unique_ptr<SqliteSettings> SqliteSettings::open(const fs::path& dataDir, std::string& notice) {
    std::unique_ptr<SqliteSettings> s(new SqliteSettings(dataDir / kFileName));
    notice = s->connect();
    return s;
}

std::unique_ptr<SqliteSettings> SqliteSettings::open(const fs::path& dataDir) {
    std::string line;
    auto s = open(dataDir, line);
    if (!line.empty()) notice(line);
    return s;
}

bool SqliteSettings::reconnect() {
    const MemorySettings mine = cache_;
    const std::string line = connect();
    if (!db_) {
        cache_ = mine;  // quiet: the line at start said so, and every change since is still held here
        return false;
    }
    if (!line.empty()) notice(line);
    // What the file holds, with this session's unsaved changes on top.
    const std::size_t count = held_.size();
    for (const auto& key : held_) cache_.setInt(key, mine.getInt(key));
    if (!saveHeld()) return true;  // open again, but the disk still refuses: said once, held on
    notice("Settings store " + path_.string() + " can be written again; saved " + std::to_string(count) + " setting" +
           (count == 1 ? "" : "s") + " changed meanwhile");
    return true;
}

bool SqliteSettings::saveHeld() {
    if (!db_) return reconnect() && held_.empty();
    // Oldest first, each the value it holds now; the first refusal keeps it and every later one for the next try.
    const std::size_t count = held_.size();
    while (!held_.empty()) {
        const std::string key = held_.front();
        if (!write(key, cache_.getInt(key))) return false;
        held_.erase(held_.begin());
    }
    sinceRetry_ = 0;
    if (refused_) {
        refused_ = false;
        notice("Settings store " + path_.string() + " takes writes again; saved " + std::to_string(count) + " setting" +
               (count == 1 ? "" : "s") + " held meanwhile");
    }
    return true;
}

void SqliteSettings::retryHeld(double seconds) {
    if (held_.empty() || suspended_) return;  // in the background: the next change or resume() tries
    sinceRetry_ += seconds;
    if (sinceRetry_ < kRetrySeconds) return;
    sinceRetry_ = 0;
    saveHeld();
}

int SqliteSettings::getInt(std::string_view key, int fallback) const { return cache_.getInt(key, fallback); }
bool SqliteSettings::hasKey(std::string_view key) const { return cache_.hasKey(key); }
std::vector<std::pair<std::string, int>> SqliteSettings::all() const { return cache_.all(); }

void SqliteSettings::setInt(std::string_view key, int value) {
    // Already on disk: skip the fsync. Games set the same value from UI code far more often than they change it.
    const auto at = std::find(held_.begin(), held_.end(), key);
    if (cache_.holds(key, value) && at == held_.end()) return;
    cache_.setInt(key, value);
    resume();
    // Kept in the order of the writes, the latest last; a write the disk refused is tried again before this one.
    if (at != held_.end()) held_.erase(at);
    held_.emplace_back(key);
    saveHeld();
}

bool SqliteSettings::write(std::string_view key, int value) {
    // A null pointer would bind NULL rather than the empty key.
    sqlite3_bind_text(upsert_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    const std::string why = rc == SQLITE_DONE ? std::string() : errorOf(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);

    if (rc == SQLITE_DONE) {
        if (syncer_) {
            syncer_->written();
            if (const std::string failed = syncer_->takeError(); !failed.empty())
                notice("Could not sync the settings store " + path_.string() + " to the disk (" + failed +
                       "); its writes are in the file, which the system writes out later");
        }
        if (written_) written_();
        return true;
    }
    // One line until the disk takes a write again, not one per try.
    if (!refused_)
        notice("Could not save setting " + quoted(key) + " to " + path_.string() + " (" + why +
               "); held, and saved with the next write or within seconds once the disk takes it");
    refused_ = true;
    return false;
}

}  // namespace mm
