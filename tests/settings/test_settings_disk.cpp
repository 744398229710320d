/*
 * Exercises the SQLite settings store against a real full filesystem, checks the permission bits
 * of what it creates or takes over, and checks how the process-wide store is switched. The
 * full-disk tests mount a tiny tmpfs, point the fixture's dir into it, then fill and free it while
 * comparing the store's values, notices and file bytes. The permission tests work on the ordinary
 * scratch folder. Tests that install a store with Settings::use must put nullptr back before that
 * store dies, since the pointer outlives the test body.
 */
#include "SettingsDir.h"

namespace {

// ---- The process-wide store ------------------------------------------------------------------

// ---- A full disk: the store stays where it is, the game plays on, and the disk is tried again

#ifndef _WIN32
class SettingsFullDisk : public SettingsDir {
protected:
    // The base runs first because it creates root and hooks up the log. A skip at any step leaves
    // mounted false, so TearDown has nothing to unmount. The new dir is only a path here: opening
    // the store creates it on the mount.
    void SetUp() override {
        SettingsDir::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "mounting a small full filesystem needs root (CI runs as root)";
        disk = root / "disk";
        fs::create_directories(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "could not mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
        dir = disk / "data";
    }
    // Unmounting has to precede the base cleanup, which cannot remove a folder that is still a
    // mount point. MNT_DETACH lets the unmount succeed even if a file there is still open.
    void TearDown() override {
        if (mounted) umount2(disk.c_str(), MNT_DETACH);
        SettingsDir::TearDown();
    }
    // Writes a filler file until the filesystem has no room left.
    void fill() {
        std::ofstream out(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing each block makes a full disk show up as a stream failure at once instead of
        // leaving data in the buffer. At most 64 blocks of 4096 bytes fit in 256k, so the loop is
        // short.
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
        }
        ASSERT_EQ(fs::space(disk).available, 0u);
    }
    void makeRoom() { fs::remove(disk / "filler"); }
    // The folder must exist, or the iterator throws; callers open a store first.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }

    fs::path disk;
    bool mounted = false;
};

TEST_F(SettingsFullDisk, ProgressIsKeptReadAndSavedOnceThereIsRoom) {
    {
        auto s = SqliteSettings::open(dir);
        s->setInt("level", 5);
        s->setInt("Coins", 300);
    }
    const std::string before = readBytes(db());
    fill();

    // The second pass proves that the first start left nothing behind that changes the next one.
    for (int start = 0; start < 2; ++start) {  // every start on the full disk alike
        auto s = reopen();
        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_TRUE(log->contains("Settings store " + db().string() + " cannot be written")) << log->lines[0];
        EXPECT_FALSE(s->persistent());
        EXPECT_EQ(s->getInt("level"), 5);
        EXPECT_EQ(s->getInt("Coins"), 300);
        EXPECT_TRUE(keptAside().empty()) << keptAside().front();
        EXPECT_EQ(readBytes(db()), before);
    }

    auto s = reopen();
    log->lines.clear();
    s->setInt("Coins", 350);  // still full: kept in memory, no line per try
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_EQ(s->getInt("Coins"), 350);

    makeRoom();
    // This write triggers the save and is counted in it: Coins 350 from the full disk plus level 6
    // make the 2 settings in the notice.
    s->setInt("level", 6);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(log->contains("can be written again; saved 2 settings changed meanwhile")) << log->lines.back();
    s.reset();
    auto after = reopen();
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    EXPECT_EQ(after->all(), (Pairs{{"Coins", 350}, {"level", 6}}));
    EXPECT_TRUE(keptAside().empty());
}

// The disk fills during a win and has room again a few seconds later: every value of the win reaches the file.
TEST_F(SettingsFullDisk, EveryValueOfAWinIsInTheFileOnceThereIsRoom) {
    mm::test::PlayFixture f;
    f.buildFlow();
    auto s = SqliteSettings::open(dir);
    mm::Settings::use(s.get());
    // Stands in for the game's loop: each frame hands its time to the retry timer.
    f.e.addSystem(mm::FramePhase::Input, "settings-retry", [&](float dt) { s->retryHeld(dt); });
    s->setInt("level", 1);
    s->setInt("Coins", 600);
    mm::test::PlayFixture::level(2, 2, 60, 1);
    ShoppingScene::numberOfStarsEarned = 3;
    f.world.frames(1);

    fill();
    log->lines.clear();
    // The first of three refused writes; the win adds level1star 3 and level 2. Only this one is
    // logged, and all three are counted when room returns.
    s->setInt("Coins", 650);  // the counter's last customer
    GamePlay::GameStates(GameState::Win);
    f.world.seconds(3);
    EXPECT_EQ(s->getInt("level1star"), 3);
    EXPECT_EQ(s->getInt("level"), 2);
    ASSERT_EQ(log->lines.size(), 1u) << log->lines.back();
    EXPECT_TRUE(log->contains("Could not save setting \"Coins\"")) << log->lines[0];

    makeRoom();
    // Longer than the two seconds after which a held write is retried, so a retry falls in this
    // span wherever the timer stood.
    f.world.seconds(2.5f);
    EXPECT_FALSE(s->holdsUnsaved());
    EXPECT_TRUE(log->contains("takes writes again; saved 3 settings held meanwhile")) << log->lines.back();
    // The system's lambda refers to s and the process-wide pointer to its store, so both go before
    // the reset.
    f.e.removeSystem("settings-retry");
    mm::Settings::use(nullptr);
    s.reset();
    EXPECT_EQ(reopen()->all(), (Pairs{{"Coins", 650}, {"level", 2}, {"level1star", 3}}));
}

TEST_F(SettingsFullDisk, FirstStartOnAFullDiskStartsCleanlyLater) {
    fill();
    {
        auto s = SqliteSettings::open(dir);
        EXPECT_FALSE(s->persistent());
        s->setInt("level", 1);
    }
    makeRoom();
    auto s = reopen();
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(keptAside().empty());
}
#endif

// ---- Modes: the store is the player's alone

#ifndef _WIN32
using SettingsModes = SettingsDir;

// The mask keeps the set-id and sticky bits too, so comparisons are exact.
fs::perms modeOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

TEST_F(SettingsModes, NewFoldersAre0700AndTheFiles0600) {
    // With this umask, plain creation would give folders 0755 and files 0644, so the stricter
    // modes must come from the store. The umask belongs to the whole process and is put back at
    // the end.
    const mode_t old = umask(022);
    const fs::perms rootMode = modeOf(root);
    dir = root / "made" / "data";
    {
        auto s = SqliteSettings::open(dir);
        s->setInt("level", 1);
        EXPECT_EQ(modeOf(dir), fs::perms::owner_all);
        EXPECT_EQ(modeOf(root / "made"), fs::perms::owner_all);
        EXPECT_EQ(modeOf(db()), fs::perms::owner_read | fs::perms::owner_write);
        // Checked while the store is open, as SQLite normally deletes the WAL file when the last
        // connection closes.
        EXPECT_EQ(modeOf(dir / "settings.db-wal"), fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(modeOf(root), rootMode);  // a folder that was there keeps its mode
    umask(old);
}

TEST_F(SettingsModes, ABadFileReadableByOthersIsKeptAs0600) {
    writeBytes(db(), "not a database at all, just some bytes");
    fs::permissions(db(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto s = SqliteSettings::open(dir);
    ASSERT_TRUE(fs::exists(dir / "settings.db.corrupt-1")) << log->lines.front();
    EXPECT_EQ(modeOf(dir / "settings.db.corrupt-1"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsModes, AnOlderStoreReadableByOthersIsTightened) {
    runSql(db(), "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    fs::permissions(db(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto s = SqliteSettings::open(dir);
    EXPECT_EQ(modeOf(db()), fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST(SettingsCurrentStore, DefaultsToOneMemoryStoreAndFollowsUse) {
    mm::SettingsStore& fallback = mm::Settings::store();
    EXPECT_EQ(&fallback, &mm::Settings::store());
    EXPECT_NE(dynamic_cast<mm::MemorySettings*>(&fallback), nullptr);
    fallback.setInt("shared", 1);

    mm::MemorySettings mine;
    // The store is passed by address and mine lives on the stack, so it must be unhooked before
    // the test returns.
    mm::Settings::use(&mine);
    EXPECT_EQ(&mm::Settings::store(), &mine);
    EXPECT_FALSE(mm::Settings::store().hasKey("shared"));

    mm::Settings::use(nullptr);
    EXPECT_EQ(&mm::Settings::store(), &fallback);
    EXPECT_EQ(mm::Settings::store().getInt("shared"), 1);
}

}  // namespace
