#include "SettingsDir.h"

namespace {

// ---- Reading and writing behave the same in every store --------------------------------------

class StoreBasics : public SettingsDir, public ::testing::WithParamInterface<const char*> {
protected:
    // Hands back the base interface, so the shared tests can rely on nothing that only one of the
    // stores offers.
    std::unique_ptr<mm::SettingsStore> make() {
        if (std::string_view(GetParam()) == "memory") return std::make_unique<mm::MemorySettings>();
        return SqliteSettings::open(dir);
    }
};

TEST_P(StoreBasics, MissingKeyGivesZeroOrTheFallback) {
    auto s = make();
    EXPECT_EQ(s->getInt("volume"), 0);
    EXPECT_EQ(s->getInt("volume", 7), 7);
    EXPECT_FALSE(s->hasKey("volume"));
    // Asking with a fallback of 7 must not store the 7.
    EXPECT_TRUE(s->all().empty());
}

TEST_P(StoreBasics, WrittenValueIsReadBackAndBeatsTheFallback) {
    auto s = make();
    s->setInt("volume", 3);
    EXPECT_TRUE(s->hasKey("volume"));
    EXPECT_EQ(s->getInt("volume", 9), 3);
    s->setInt("volume", 0);  // zero is a value, not "unset"
    EXPECT_EQ(s->getInt("volume", 9), 0);
    EXPECT_TRUE(s->hasKey("volume"));
    // Keys are case-sensitive.
    EXPECT_FALSE(s->hasKey("Volume"));
}

TEST_P(StoreBasics, AllIsSortedByKeyAndKeepsTheExtremes) {
    auto s = make();
    s->setInt("music", INT_MAX);
    s->setInt("aisle.2", INT_MIN);
    s->setInt("lang", 1);
    s->setInt("lang", 2);
    // Written as music, aisle.2, lang, so insertion order would fail here. The second write to
    // lang replaces the first and adds no second entry.
    EXPECT_EQ(s->all(), (Pairs{{"aisle.2", INT_MIN}, {"lang", 2}, {"music", INT_MAX}}));
}

INSTANTIATE_TEST_SUITE_P(EveryStore, StoreBasics, ::testing::Values("memory", "sqlite"),
                         [](const auto& i) { return std::string(i.param); });

// ---- What was written is still there next time ---------------------------------------------

using SettingsPersistence = SettingsDir;

TEST_F(SettingsPersistence, FirstRunCreatesTheDirectoryAndSaysSo) {
    // SetUp made only root/data, so open() has to create both lower levels.
    dir = dir / "nested" / "deeper";
    auto s = SqliteSettings::open(dir);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(fs::exists(db()));
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("not found; started a fresh one"));
}

TEST_F(SettingsPersistence, ValuesSurviveCloseAndReopen) {
    {
        auto s = SqliteSettings::open(dir);
        s->setInt("volume", 4);
        s->setInt("volume", 6);
        s->setInt("coins", INT_MAX);
        s->setInt("debt", INT_MIN);
    }
    auto s = reopen();
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_EQ(s->all(), (Pairs{{"coins", INT_MAX}, {"debt", INT_MIN}, {"volume", 6}}));
}

TEST_F(SettingsPersistence, WriteIsOnDiskBeforeTheStoreCloses) {
    auto s = SqliteSettings::open(dir);
    s->setInt("volume", 5);
    s->setInt("volume", 8);
    s->setInt("lang", 2);
    s->waitSynced();

    // What a power cut leaves once the writes are synced: the files as they are now, with the store still open.
    const fs::path copy = root / "copy";
    fs::create_directories(copy);
    // In WAL mode committed rows may still sit in the -wal file, so the main file alone could miss
    // them. Which companion exists depends on the journal mode, hence the test for each. The -shm
    // index is left out because SQLite can rebuild it.
    for (const char* name : {"settings.db", "settings.db-wal", "settings.db-journal"})
        if (fs::exists(dir / name)) fs::copy_file(dir / name, copy / name);

    log->lines.clear();
    // Opens the copy while the first store still holds its own files, so nothing that a close
    // would tidy up can help the recovery.
    auto recovered = SqliteSettings::open(copy);
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_EQ(recovered->all(), (Pairs{{"lang", 2}, {"volume", 8}}));
}

TEST_F(SettingsPersistence, KeysWithQuotesAndSemicolonsAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",
        "a'); DROP TABLE settings; --",
        "\"double\" \"quoted\"",
        "?1 :name @x $y",
        "",
        "gr\u00f6\u00dfe",
        std::string("nul\0inside", 10),
    };
    {
        auto s = SqliteSettings::open(dir);
        for (size_t i = 0; i < keys.size(); ++i) {
            // The empty key arrives as a default string_view, whose data() is null.
            const std::string_view key = keys[i].empty() ? std::string_view() : std::string_view(keys[i]);
            s->setInt(key, static_cast<int>(i) + 10);
        }
        EXPECT_EQ(log->lines.size(), 1u);  // only the first-run line: no write failed
    }
    auto s = reopen();
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    ASSERT_EQ(s->all().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s->getInt(keys[i], -1), static_cast<int>(i) + 10) << i;
}

// ---- A bad file is kept aside and the game carries on ----------------------------------------

struct BadFile {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. Rows that need a real
    // database build it at scratch; the others ignore the path.
    std::string (*bytes)(const fs::path& scratch);
    const char* reason;  // part of the log line
};

const BadFile kBadFiles[] = {
    {"Garbage", [](const fs::path&) { return std::string("this is not a database, just a shopping list\n", 45); },
     "file is not a database"},
    {"OtherTable", [](const fs::path& p) { return databaseBytes(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
     "no settings table"},
    {"WrongColumns",
     [](const fs::path& p) {
         return databaseBytes(p, "CREATE TABLE settings(name TEXT, value TEXT); INSERT INTO settings VALUES('a','b')");
     },
     "wrong columns"},
    {"DamagedPage",
     [](const fs::path& p) {
         std::string sql = "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";
         for (int i = 0; i < 300; ++i)
             sql += "INSERT INTO settings VALUES('key-with-some-length-" + std::to_string(i) + "', " +
                    std::to_string(i) + ");";
         std::string bytes = databaseBytes(p, sql);
         // Page 2 is the table's root; smash it and leave the header intact.
         for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
     },
     "malformed"},
    // A key whose row no longer matches the key index: a write of "level" would land on the damaged row.
    {"IndexOutOfStep",
     [](const fs::path& p) {
         std::string bytes = databaseBytes(p,
                                           "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                                           "INSERT INTO settings VALUES('level', 3), ('Coins', 650);");
         // The table is page 2 and its key index page 3: change the row's key, not the index's.
         const auto at = bytes.find("level", 4096);
         if (at == std::string::npos || at >= 8192) throw std::runtime_error("no row on page 2");
         bytes[at + 2] = 'x';
         return bytes;
     },
     "missing from index"},
    // SQLite's integrity report runs over several lines; the notice stays one.
    {"SeveralProblems",
     [](const fs::path& p) {
         std::string sql = "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";
         for (int i = 0; i < 300; ++i)
             sql += "INSERT INTO settings VALUES('key-with-some-length-" + std::to_string(i) + "', " +
                    std::to_string(i) + ");";
         std::string bytes = databaseBytes(p, sql);
         // Scribble over the middle of each page after the first, sparing their headers.
         for (size_t page = 4096; page + 4096 <= bytes.size(); page += 4096)
             for (size_t i = page + 1500; i < page + 1600; ++i) bytes[i] = static_cast<char>(0x5A);
         return bytes;
     },
     "integrity check: \""},
};

class SettingsCorruption : public SettingsDir, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsCorruption, BadFileIsKeptAsideIntactAndAFreshStoreWorks) {
    const std::string bad = GetParam().bytes(root / "scratch.db");
    writeBytes(db(), bad);
    {
        auto s = SqliteSettings::open(dir);
        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_TRUE(log->contains("Settings store " + db().string() + " is unreadable")) << log->lines[0];
        EXPECT_TRUE(log->contains(GetParam().reason)) << log->lines[0];
        EXPECT_TRUE(log->contains("kept it as settings.db.corrupt-1 and started a fresh one")) << log->lines[0];
        EXPECT_EQ(log->lines[0].find('\n'), std::string::npos) << log->lines[0];
        EXPECT_TRUE(s->persistent());
        EXPECT_TRUE(s->all().empty());
        s->setInt("volume", 3);
    }
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1"), bad);
    auto s = reopen();
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_EQ(s->getInt("volume"), 3);
}

// The generator puts the row's name in place of its index, so a failure reads ".../DamagedPage"
// instead of ".../3".
INSTANTIATE_TEST_SUITE_P(EveryKindOfDamage, SettingsCorruption, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- An empty file is a fresh store: a first start killed before its first write leaves one

struct EmptyFile {
    const char* name;
    std::string (*bytes)(const fs::path& scratch);
    const char* journal;  // a leftover -journal beside it, or nullptr
};

// NoTables writes a real database header but no table, so a store counts as empty by what it holds
// and not only by a size of zero.
const EmptyFile kEmptyFiles[] = {
    {"ZeroLength", [](const fs::path&) { return std::string(); }, nullptr},
    {"NoTables", [](const fs::path& p) { return databaseBytes(p, "PRAGMA user_version = 7"); }, nullptr},
    {"ZeroLengthWithAnEmptyJournal", [](const fs::path&) { return std::string(); }, ""},
};

class SettingsEmptyFile : public SettingsDir, public ::testing::WithParamInterface<EmptyFile> {};

TEST_P(SettingsEmptyFile, IsAFreshStoreNotACorruptOne) {
    writeBytes(db(), GetParam().bytes(root / "scratch.db"));
    // nullptr leaves no journal at all, while "" is a non-null pointer and creates one of zero
    // length.
    if (GetParam().journal) writeBytes(dir / "settings.db-journal", GetParam().journal);
    {
        auto s = SqliteSettings::open(dir);
        ASSERT_EQ(log->lines.size(), 1u);
        // Compares the whole line, so the wording for an empty store cannot blend with the one for
        // a damaged store.
        EXPECT_EQ(log->lines[0], "Settings store " + db().string() + " held no settings yet; started afresh in it");
        EXPECT_TRUE(s->persistent());
        s->setInt("level", 2);
    }
    EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));
    auto s = reopen();
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_EQ(s->getInt("level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsEmptyFile, ::testing::ValuesIn(kEmptyFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A store an earlier version moved aside for a full disk, with the empty file it left in its place: the
// sound store comes back, and the empty file is kept aside in its turn.
using SettingsTakeBack = SettingsDir;

TEST_F(SettingsTakeBack, SoundStoreKeptAsideEarlierIsTakenBack) {
    runSql(
        dir / "settings.db.corrupt-1",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL); INSERT INTO settings VALUES('level', 5)");
    writeBytes(dir / "settings.db.corrupt-2", "really broken");
    writeBytes(db(), "");
    auto s = SqliteSettings::open(dir);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("was empty; took back settings.db.corrupt-1")) << log->lines[0];
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->getInt("level"), 5);
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-2"), "really broken");
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-3"), "");
    EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));
}

using SettingsCorruptionHistory = SettingsDir;

TEST_F(SettingsCorruptionHistory, TwoCorruptionsInARowKeepBothFiles) {
    writeBytes(db(), "first bad file");
    // The returned store is a temporary and closes at the end of this statement, so the next write
    // replaces a file that no connection holds open.
    SqliteSettings::open(dir);
    writeBytes(db(), "second bad file, different bytes");
    log->lines.clear();
    auto s = SqliteSettings::open(dir);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("kept it as settings.db.corrupt-2")) << log->lines[0];
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1"), "first bad file");
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-2"), "second bad file, different bytes");
    EXPECT_TRUE(s->persistent());
}

TEST_F(SettingsCorruptionHistory, CompanionFilesMoveAlongWithTheBadFile) {
    writeBytes(db(), "garbage main file");
    // SQLite pairs these names with settings.db. Left in place, they would be taken for the log
    // and journal of the fresh store.
    writeBytes(dir / "settings.db-wal", "old wal bytes");
    writeBytes(dir / "settings.db-journal", "old journal bytes");
    {
        auto s = SqliteSettings::open(dir);
        ASSERT_EQ(log->lines.size(), 1u);
        s->setInt("volume", 2);
    }
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1"), "garbage main file");
    // The suffix follows the number, which keeps the pairing intact: the companion of
    // settings.db.corrupt-1 is settings.db.corrupt-1-wal.
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1-wal"), "old wal bytes");
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1-journal"), "old journal bytes");
    EXPECT_FALSE(fs::exists(dir / "settings.db-journal"));
    EXPECT_EQ(reopen()->getInt("volume"), 2);
}

TEST_F(SettingsCorruptionHistory, NameTakenOnlyByAnOldCompanionIsNotReused) {
    // Number 1 looks free, as no main file bears it, but a bad file moved there would be paired
    // with this stale log. The whole family of names has to be unused, so the file goes to 2.
    writeBytes(dir / "settings.db.corrupt-1-wal", "left from long ago");
    writeBytes(db(), "garbage");
    SqliteSettings::open(dir);
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1-wal"), "left from long ago");
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-2"), "garbage");
}

// ---- Tampered values ---------------------------------------------------------------------------

using SettingsTamperedValues = SettingsDir;

TEST_F(SettingsTamperedValues, OutOfRangeValuesAreClampedAndUnusableRowsIgnored) {
    runSql(db(),
           "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
           "INSERT INTO settings VALUES('huge', 9999999999), ('tiny', -9999999999), ('edge', 2147483647),"
           " ('plain', 5), ('float', 1e30), ('half', 2.75), ('word', 'lots'), (NULL, 1), (x'00ff', 2);");
    auto s = SqliteSettings::open(dir);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("adjusted 4 to fit a 32-bit integer, ignored 3 unusable")) << log->lines[0];
    EXPECT_EQ(
        s->all(),
        (Pairs{
            {"edge", INT_MAX}, {"float", INT_MAX}, {"half", 2}, {"huge", INT_MAX}, {"plain", 5}, {"tiny", INT_MIN}}));
    EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));  // a tampered value is no reason to drop the rest

    s->setInt("word", 7);  // overwrites the unusable row
    s.reset();
    EXPECT_EQ(reopen()->getInt("word"), 7);
}

// ---- Failures while the game runs ------------------------------------------------------------

using SettingsWriteFailure = SettingsDir;

TEST_F(SettingsWriteFailure, FailedWriteLogsKeepsTheValueAndIsRetriedLater) {
    auto s = SqliteSettings::open(dir);
    s->setInt("volume", 1);
    // Make the disk refuse: every write to the table now fails inside SQLite.
    runSql(db(),
           "CREATE TRIGGER refuse_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
           "CREATE TRIGGER refuse_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    log->lines.clear();
    s->setInt("volume", 9);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("Could not save setting \"volume\"")) << log->lines[0];
    EXPECT_TRUE(log->contains("disk says no")) << log->lines[0];
    EXPECT_EQ(s->getInt("volume"), 9);

    // Same value again once the disk is back: it was never saved, so it must be written now.
    runSql(db(), "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;");
    log->lines.clear();
    s->setInt("volume", 9);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("takes writes again; saved 1 setting held meanwhile")) << log->lines[0];
    s.reset();
    EXPECT_EQ(reopen()->getInt("volume"), 9);
}

// Writes the disk refused go in before the next one, the latest value of each; or on the timer with no next one.
TEST_F(SettingsWriteFailure, HeldWritesGoInWithTheNextWriteOrOnTheTimer) {
    const std::string refuse =
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;";
    const std::string allow = "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;";
    auto s = SqliteSettings::open(dir);
    runSql(db(), refuse);
    log->lines.clear();
    s->setInt("level", 2);
    s->setInt("level1star", 3);
    s->setInt("level", 3);  // the latest wins
    EXPECT_EQ(log->lines.size(), 1u) << "one line until a write succeeds, not one per try";
    EXPECT_TRUE(s->holdsUnsaved());

    runSql(db(), allow);
    s->setInt("Coins", 50);
    EXPECT_FALSE(s->holdsUnsaved());
    EXPECT_EQ(reopen()->all(), (Pairs{{"Coins", 50}, {"level", 3}, {"level1star", 3}}));

    runSql(db(), refuse);
    s->setInt("Coins", 100);
    runSql(db(), allow);
    s->retryHeld(1.0);  // not yet
    EXPECT_EQ(reopen()->getInt("Coins"), 50);
    s->retryHeld(1.0);
    EXPECT_FALSE(s->holdsUnsaved());
    EXPECT_EQ(reopen()->getInt("Coins"), 100);
}

// A write refused before the app went to the background is still the value to save when it comes back.
TEST_F(SettingsWriteFailure, AHeldWriteOutlivesGoingToTheBackground) {
    auto s = SqliteSettings::open(dir);
    s->setInt("level", 2);
    runSql(db(), "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    s->setInt("level", 3);
    ASSERT_TRUE(s->holdsUnsaved());
    s->suspend();
    s->retryHeld(5.0);  // nothing is opened in the background
    EXPECT_TRUE(s->suspended());
    s->resume();
    EXPECT_EQ(s->getInt("level"), 3);
    runSql(db(), "DROP TRIGGER refuse;");
    s->retryHeld(2.0);
    EXPECT_FALSE(s->holdsUnsaved());
    s.reset();
    EXPECT_EQ(reopen()->getInt("level"), 3);
}

// Where the files live in memory (a browser), this hook copies them to lasting storage: it must come after
// every write that reached the file, and only then.
TEST_F(SettingsWriteFailure, WrittenHookComesOnlyAfterWritesThatReachedTheFile) {
    auto s = SqliteSettings::open(dir);
    int written = 0;
    s->onWritten([&] { ++written; });
    s->setInt("level", 2);
    s->setInt("level", 2);  // already on disk: nothing written
    s->setInt("level1star", 3);
    // The first write of level makes one, its repeat none, and level1star makes two.
    EXPECT_EQ(written, 2);
    // The row for level exists by now, so saving 3 is an update and this one trigger is enough to
    // refuse it.
    runSql(db(), "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    s->setInt("level", 3);
    EXPECT_EQ(written, 2) << "a failed write copied nothing";
    runSql(db(), "DROP TRIGGER refuse;");
    // The same 3 that failed before is not yet on disk, so this call writes it and the hook runs a
    // third time.
    s->setInt("level", 3);
    EXPECT_EQ(written, 3);
}

class SettingsReadOnlyDir : public SettingsDir {
protected:
    // A skip here keeps the test body from running. Root is excluded because it could create files
    // in the locked folder, and the checks would then fail.
    void SetUp() override {
        SettingsDir::SetUp();
#ifdef _WIN32
        GTEST_SKIP() << "directory permissions are POSIX-only here";
#else
        if (geteuid() == 0) GTEST_SKIP() << "running as root, which ignores directory permissions";
#endif
    }
    // Read and execute allow listing the folder and opening its files, but not creating, renaming
    // or deleting entries. Call it after the files are laid out; teardown gives the rights back.
    void lockDir() { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace); }
};

TEST_F(SettingsReadOnlyDir, NoFreshStoreMeansMemoryOnlyWithOneLine) {
    lockDir();
    auto s = SqliteSettings::open(dir);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("settings will not persist this session")) << log->lines[0];
    EXPECT_FALSE(s->persistent());
    s->setInt("volume", 4);
    EXPECT_EQ(s->getInt("volume"), 4);
    EXPECT_EQ(log->lines.size(), 1u);  // memory-only writes don't complain each time
    EXPECT_FALSE(fs::exists(db()));
}

TEST_F(SettingsReadOnlyDir, BadFileThatCannotBeMovedIsLeftUntouched) {
    writeBytes(db(), "garbage");
    // Moving a file aside is a rename, which needs write permission on the folder and not on the
    // file, so the bad file has to stay under its own name.
    lockDir();
    auto s = SqliteSettings::open(dir);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("is unreadable")) << log->lines[0];
    EXPECT_TRUE(log->contains("settings will not persist this session")) << log->lines[0];
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(readBytes(db()), "garbage");
}

TEST_F(SettingsReadOnlyDir, GoodFileInALockedDirectoryStillGivesItsValues) {
    {
        auto s = SqliteSettings::open(dir);
        s->setInt("volume", 6);
    }
    const std::string before = readBytes(db());
    lockDir();
    auto s = reopen();
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(log->contains("settings will not persist this session")) << log->lines[0];
    EXPECT_EQ(s->getInt("volume"), 6) << log->lines[0];
    EXPECT_EQ(readBytes(db()), before);
}

}  // namespace
