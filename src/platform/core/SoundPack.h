// Many short clips in one file: a pack (sounds/<pack>.pack, written by scripts/voices.py) holds clips encoded
// alike, so their shared Ogg Vorbis header is stored once; a clip's file is that header followed by its own
// bytes. A clip in a pack is named "<pack>#<key>" wherever a clip name goes ("voices/de#32").
//
// The file: a text index, a blank line, then the bytes; offsets count from the first byte after the blank line.
//   minimart voices 1
//   header<TAB>OFFSET<TAB>LENGTH
//   KEY<TAB>OFFSET<TAB>LENGTH[<TAB>anything: the words spoken]
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mm::soundpack {

struct ClipName {
    std::string pack;  // "voices/de"
    std::string key;   // "32"
};
// "voices/de#32" -> {"voices/de", "32"}; nullopt for a clip of its own file.
std::optional<ClipName> split(std::string_view clip);
std::string join(std::string_view pack, std::string_view key);

// The clip's whole file (header and its own bytes) into `bytes`; false, with "<file>: problem" in `error`, when
// the pack can't be read, is damaged, or has no such clip. The last pack read is kept in memory.
bool read(const std::filesystem::path& packFile, std::string_view key, std::string& bytes, std::string& error);
void forget();  // the pack kept in memory, for tests that write packs

}  // namespace mm::soundpack
