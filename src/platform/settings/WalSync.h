// How the store's commits reach the disk on this platform, picked by the build. On the desktop (WalSync.cpp) a
// commit is made without a sync and a job on the runner syncs the -wal moments later, one sync covering every
// commit asked for before it began; the -wal's first header sync is made when the store opens. In the browser
// (web/WalSync.cpp) each commit syncs itself and the syncer does nothing.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace mm {

class WalSyncer {
public:
    explicit WalSyncer(std::filesystem::path wal);
    ~WalSyncer();  // after a last sync of what was asked for
    WalSyncer(const WalSyncer&) = delete;
    WalSyncer& operator=(const WalSyncer&) = delete;

    // A commit was made.
    void written();
    // Returns once every commit so far is on the disk.
    void wait();
    // The first failure, once; "" otherwise.
    std::string takeError();

    // The store connection's "PRAGMA synchronous=..." to go with it.
    static const char* const kSynchronous;
    // Whether the store makes the empty -wal's header sync when it opens, not in the game's first change.
    static const bool kSyncsHeaderAtOpen;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace mm
