/*
 * Reads voice clips out of a pack: a magic line, an index of tab-separated rows ended by a blank
 * line, then the clips' bytes. read() has load() bring the file into memory and parse() turn the
 * index into spans, then joins the shared header and one clip's bytes. The parsed pack stays in
 * g_pack for later reads until another pack loads or forget() drops it.
 */
#include "platform/core/SoundPack.h"

#include <charconv>
#include <map>

#include "platform/core/Files.h"

namespace mm::soundpack {

namespace {
constexpr std::string_view kMagic = "minimart voices 1\n";
constexpr std::size_t kLargestPack = 64u << 20;

struct Span {
    std::size_t at = 0, length = 0;
};
struct Pack {
    std::filesystem::path file;
    std::string bytes;
    std::size_t data = 0;  // where the clips' bytes start
    Span header;
    std::map<std::string, Span, std::less<>> clips;
};
// One pack (a language's voices) is in use at a time; read on the game's thread, where sounds start.
std::optional<Pack> g_pack;

// The whole field must be a number: from_chars stops at the first non-digit, so "12x" fails the
// end check, and a value too large for size_t sets ec.
bool number(std::string_view s, std::size_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool parse(Pack& p, std::string& why) {
    const std::string_view all = p.bytes;
    if (all.substr(0, kMagic.size()) != kMagic) {
        why = "not a voice pack (it should start with \"minimart voices 1\")";
        return false;
    }
    // The search starts on the magic line's own newline, so an empty index is still found; it then
    // fails below for want of a header.
    const std::size_t end = all.find("\n\n", kMagic.size() - 1);
    if (end == std::string_view::npos) {
        why = "its index has no end (a blank line)";
        return false;
    }
    p.data = end + 2;
    const std::size_t size = all.size() - p.data;
    // Keeps the last row's newline, so that each row has one and remove_prefix(row.size() + 1)
    // stays in bounds.
    std::string_view index = all.substr(kMagic.size(), end + 1 - kMagic.size());
    for (int line = 2; !index.empty(); ++line) {
        const std::string_view row = index.substr(0, index.find('\n'));
        index.remove_prefix(row.size() + 1);
        std::string_view fields[3];
        std::string_view rest = row;
        for (auto& f : fields) {
            const std::size_t tab = rest.find('\t');
            f = rest.substr(0, tab);
            rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
        }
        // Offsets count from p.data. Testing s.at first keeps size - s.at from wrapping: with size
        // 100, offset 90 and length 20, 20 > 10 is refused.
        Span s;
        if (fields[0].empty() || !number(fields[1], s.at) || !number(fields[2], s.length) || s.at > size ||
            s.length > size - s.at) {
            why = "line " + std::to_string(line) + ": not KEY, OFFSET, LENGTH within the file";
            return false;
        }
        // For a repeated key, emplace keeps the first clip, while a repeated header row replaces
        // the earlier one.
        if (fields[0] == "header") p.header = s;
        else p.clips.emplace(std::string(fields[0]), s);
    }
    if (p.header.length == 0) {
        why = "no header";
        return false;
    }
    return true;
}

// g_pack is replaced only after a full parse, so a failed load leaves the previous pack in use.
// The same path is not read again until forget().
bool load(const std::filesystem::path& file, std::string& error) {
    if (g_pack && g_pack->file == file) return true;
    Pack p;
    p.file = file;
    std::string why;
    if (!readFile(file, p.bytes, error, kLargestPack)) return false;
    if (p.bytes.size() > kLargestPack) why = "larger than 64 MB";
    else parse(p, why);
    if (!why.empty()) {
        error = file.string() + ": " + why;
        return false;
    }
    g_pack = std::move(p);
    return true;
}
}  // namespace

// Cuts at the first '#': "a#b#c" gives "a" and "b#c", so a pack name holding '#' would not survive
// join() and split().
std::optional<ClipName> split(std::string_view clip) {
    const std::size_t hash = clip.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    return ClipName{std::string(clip.substr(0, hash)), std::string(clip.substr(hash + 1))};
}

std::string join(std::string_view pack, std::string_view key) { return std::string(pack) + "#" + std::string(key); }

bool read(const std::filesystem::path& packFile, std::string_view key, std::string& bytes, std::string& error) {
    if (!load(packFile, error)) return false;
    const auto it = g_pack->clips.find(key);
    if (it == g_pack->clips.end()) {
        error = packFile.string() + ": no clip \"" + std::string(key) + "\"";
        return false;
    }
    const char* data = g_pack->bytes.data() + g_pack->data;
    bytes.assign(data + g_pack->header.at, g_pack->header.length);
    bytes.append(data + it->second.at, it->second.length);
    return true;
}

void forget() { g_pack.reset(); }

}  // namespace mm::soundpack
