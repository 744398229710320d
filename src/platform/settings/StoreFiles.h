// The settings store's files as files: the database and the side files SQLite keeps beside it, moved aside,
// copied, removed and kept the owner's alone together.
#pragma once
#include <filesystem>
#include <optional>
#include <system_error>

namespace mm {

bool present(const std::filesystem::path& p);
// Renames file (and its companions) to <name>.corrupt-<N> with the first N that clashes with nothing.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::error_code& ec);
// Creates dir and any missing parents readable by the owner only (0700), as the per-user data folder is.
// Folders that already exist keep their modes: they may be the player's own (a --data-dir of ~, say).
void createPrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);
// The store and its side files are the owner's alone (0600). SQLite gives new side files the database's mode.
void makePrivate(const std::filesystem::path& file);
bool hasCompanions(const std::filesystem::path& file);
bool copyWithCompanions(const std::filesystem::path& from, const std::filesystem::path& to);
// Only for our own scratch copies.
void removeWithCompanions(const std::filesystem::path& file);

}  // namespace mm
