// The browser's syncer (the build picks this file for the web): each commit syncs itself, so there is nothing to
// do after it.
#include "platform/settings/WalSync.h"

namespace mm {

const char* const WalSyncer::kSynchronous = "PRAGMA synchronous=FULL";
const bool WalSyncer::kSyncsHeaderAtOpen = false;

struct WalSyncer::State {};

WalSyncer::WalSyncer(std::filesystem::path) {}
WalSyncer::~WalSyncer() = default;
void WalSyncer::written() {}
void WalSyncer::wait() {}
std::string WalSyncer::takeError() { return {}; }

}  // namespace mm
