/*
 * Handles a SQLite database and its side files as one unit, with a single suffix list shared by
 * the move, copy, delete and mode changes. SqliteSettings creates the data folder first, checks a
 * scratch copy when side files are left over, and moves a bad store aside before creating a new
 * one. Failures come back as an error_code, an empty optional or false; those of deleting and
 * tightening modes are dropped.
 */
#include "platform/settings/StoreFiles.h"

#include <vector>

namespace mm {
namespace fs = std::filesystem;

namespace {
// Files SQLite may keep beside the database; a bad file takes them with it, or a stale -wal
// would be replayed into the fresh store.
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};
}  // namespace

// Looks at the link itself, so a dangling symlink still counts as present and its name is not
// reused.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::optional<fs::path> moveAside(const fs::path& file, std::error_code& ec) {
    const fs::path dir = file.parent_path();
    const std::string base = file.filename().string();
    auto taken = [&](const std::string& name) {
        // A number is free only if its side names are too: with settings.db.corrupt-1-wal left
        // behind, the store goes to settings.db.corrupt-2, so it is never paired with another
        // database's -wal.
        if (present(dir / name)) return true;
        for (const char* suffix : kCompanions)
            if (present(dir / (name + suffix))) return true;
        return false;
    };
    for (unsigned n = 1; n < 100000; ++n) {
        const std::string name = base + ".corrupt-" + std::to_string(n);
        if (taken(name)) continue;
        // What is kept is still the player's progress: the owner's alone, whatever mode the bad file had.
        auto keep = [&](const fs::path& from, const fs::path& to) {
            fs::rename(from, to, ec);
            // A mode that can't be set doesn't undo or fail the move; only the rename reports
            // through ec.
            std::error_code ignored;
            if (!ec)
                fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ignored);
            return !ec;
        };
        if (!keep(file, dir / name)) return std::nullopt;
        for (const char* suffix : kCompanions) {
            const fs::path from = dir / (base + suffix);
            if (present(from) && !keep(from, dir / (name + suffix))) return std::nullopt;
        }
        return dir / name;
    }
    // Callers print ec's message when they get no path, so running out of numbers must set it too.
    ec = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

void createPrivateDirectories(const fs::path& dir, std::error_code& ec) {
    // Noted before creating, since afterwards new folders look like old ones: for a/b/c with only
    // a there, this holds a/b/c and a/b.
    std::vector<fs::path> made;
    for (fs::path p = dir; !p.empty() && !present(p); p = p.parent_path()) {
        made.push_back(p);
        // A root is its own parent, so the walk would never end there.
        if (p == p.parent_path()) break;
    }
    fs::create_directories(dir, ec);
    if (ec) return;
    std::error_code ignored;
    for (const auto& p : made) fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace, ignored);
}

void makePrivate(const fs::path& file) {
    std::error_code ec;
    auto tighten = [&](const fs::path& p) {
        const auto st = fs::status(p, ec);
        // Only takes bits away: 0644 becomes 0600, while a read-only 0444 becomes 0400 and stays
        // read-only.
        if (!ec && (st.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
            fs::permissions(p, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ec);
    };
    tighten(file);
    for (const char* suffix : kCompanions)
        if (present(fs::path(file) += suffix)) tighten(fs::path(file) += suffix);
}

bool hasCompanions(const fs::path& file) {
    for (const char* suffix : kCompanions)
        if (present(fs::path(file) += suffix)) return true;
    return false;
}

bool copyWithCompanions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    for (const char* suffix : kCompanions) {
        const fs::path src = fs::path(from) += suffix;
        // After the first failure nothing more is copied, and what was already written stays for
        // the caller to remove.
        if (!ec && present(src)) fs::copy_file(src, fs::path(to) += suffix, fs::copy_options::overwrite_existing, ec);
    }
    return !ec;
}

void removeWithCompanions(const fs::path& file) {
    std::error_code ec;
    // A missing file is no error here, so this can run before a copy as well as after it.
    fs::remove(file, ec);
    for (const char* suffix : kCompanions) fs::remove(fs::path(file) += suffix, ec);
}

}  // namespace mm
