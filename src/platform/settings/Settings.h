// Persistent player settings: integers by string key (volume, language index, unlocked aisles...).
// The game reads them every frame, so every store answers reads from memory.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mm {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::vector<std::pair<std::string, int>> all() const = 0;  // sorted by key
    // The app goes to the background, where the system may end it without a word: a store with a file leaves
    // everything in it and closes it until resume() (or the next change).
    virtual void suspend() {}
    virtual void resume() {}
};

// Lives only as long as the process; unit tests and the fallback when the disk can't be used.
class MemorySettings : public SettingsStore {
public:
    int getInt(std::string_view key, int fallback = 0) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    std::vector<std::pair<std::string, int>> all() const override;

    // True when the key is present and already holds value.
    bool holds(std::string_view key, int value) const;
    void clear() { values_.clear(); }

private:
    // less<> so per-frame lookups by string_view never allocate.
    std::map<std::string, int, std::less<>> values_;
};

// settings.db in the data directory. A bad or missing file never stops the game: see open().
class WalSyncer;

class SqliteSettings : public SettingsStore {
public:
    // Never returns null. Logs one line whenever it could not simply load the existing file:
    // a bad file is moved aside (never deleted) and replaced by a fresh one; an empty one (no tables) is a
    // fresh store. When the disk fails or is full, or the folder is locked, the file stays where it is, the
    // store plays on with what it could read, persistent() is false, and each later change tries the disk
    // again. The folder and file are made the owner's alone (0700, 0600).
    static std::unique_ptr<SqliteSettings> open(const std::filesystem::path& dataDir);
    // The same, with that line handed back in `notice` ("" when there is none) instead of logged: for opening
    // on a thread of its own while the game starts up, the log being the main thread's.
    static std::unique_ptr<SqliteSettings> open(const std::filesystem::path& dataDir, std::string& notice);

    // True when writing `file` would land on one of the store's files in dataDir: settings.db, the files SQLite
    // keeps beside it, or a kept settings.db.corrupt-N; by name, through a link, or as the same file.
    static bool isStoreFile(const std::filesystem::path& dataDir, const std::filesystem::path& file);

    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int getInt(std::string_view key, int fallback = 0) const override;
    // In the file when it returns, so a killed process keeps it. A write the disk refuses (full, failing) says
    // so once and is held in memory; held writes are saved, oldest first, before the next write and by
    // retryHeld(), so none is lost once the disk has room again. The file reaches the disk itself (through a
    // power cut) moments later, synced on a thread of its own: a sync on the caller's would hold up its frame by
    // milliseconds.
    void setInt(std::string_view key, int value) override;
    // Called once a frame with the frame's time: while a write is held, tries the disk again every few seconds.
    void retryHeld(double seconds);
    bool holdsUnsaved() const { return !held_.empty(); }
    // Waits until every write so far is synced to the disk.
    void waitSynced();
    bool hasKey(std::string_view key) const override;
    std::vector<std::pair<std::string, int>> all() const override;

    bool persistent() const { return db_ != nullptr || suspended_; }
    bool suspended() const { return suspended_; }
    // Everything synced and checkpointed into settings.db, and the file closed; opened again by resume() or
    // the next change.
    void suspend() override;
    void resume() override;
    // Called after each write that reached the file. Where files live in memory (a browser), the host copies
    // them to lasting storage there before the game goes on.
    void onWritten(std::function<void()> fn) { written_ = std::move(fn); }
    const std::filesystem::path& path() const { return path_; }

    struct Attempt;  // outcome of one step of open()

private:
    explicit SqliteSettings(std::filesystem::path path);
    // Opens the file, or makes it; returns the line to log ("" when it simply loaded).
    std::string connect();
    // After a start that could not write: tries the disk again, and saves what changed meanwhile.
    bool reconnect();
    Attempt openExisting(int& adjusted, int& ignored);
    Attempt createFresh();
    Attempt configureForWrites();
    // The newest settings.db.corrupt-N that is a sound store after all, moved back in place of an empty file.
    std::optional<std::string> takeBackKeptStore();
    // False when the disk refused it.
    bool write(std::string_view key, int value);
    // Writes the held values; false when the disk still refuses (they stay held).
    bool saveHeld();
    void closeDb();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemorySettings cache_;
    // Keys whose last write has not reached the file, in the order of their latest write; a repeat of the same
    // value must still try the disk.
    std::vector<std::string> held_;
    static constexpr double kRetrySeconds = 2;
    double sinceRetry_ = 0;
    bool refused_ = false;  // the last write was refused: said once until one succeeds
    std::function<void()> written_;
    std::unique_ptr<WalSyncer> syncer_;  // made when the store opens for writes
    bool suspended_ = false;             // closed while the app is in the background
};

// The process-wide current store. Main thread only.
namespace Settings {
// The store set by use(), or a process-wide MemorySettings when none is set.
SettingsStore& store();
// Does not take ownership; s must outlive its use. nullptr goes back to the process-wide MemorySettings.
void use(SettingsStore* s);
}  // namespace Settings

}  // namespace mm
