#include "platform/scene_data/Checked.h"

#include <cmath>
#include <limits>
#include <set>
#include <unordered_set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene_data/SceneData.h"

namespace mm::scene_data::checked {

namespace fs = std::filesystem;

namespace {
// A value quoted in a message: about 40 characters of it, never more than it takes to write them, so a deep or
// huge value costs no more than a small one.
void shortDump(const json& v, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (v.is_object() || v.is_array()) {
        const bool object = v.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
            if (!first) out += ',';
            first = false;
            if (object)
                out += json(it.key().substr(0, budget + 1)).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
            shortDump(*it, out, budget);
        }
        out += object ? '}' : ']';
    } else if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        out += json(text.substr(0, budget + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string shown(const json& v) {
    std::string s;
    shortDump(v, s, 40);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

std::string inQuotes(std::string_view s) { return mm::quoted(s); }

// A key from the file as a message shows it: as it is, or quoted when odd, so the message stays one short line.
std::string keyText(std::string_view key) {
    bool plain = !key.empty() && key.size() <= 40;
    for (char c : key) plain = plain && static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != '"' && c != '.';
    return plain ? std::string(key) : mm::quoted(key, 40);
}

// A JSON path one key further.
std::string member(std::string_view at, std::string_view key) {
    return std::string(at) + (at.empty() ? "" : ".") + keyText(key);
}

void fail(const Place& at, std::string what) { throw Problem{at.str(), std::move(what), {}}; }

std::string withCommas(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool readText(const fs::path& file, std::string& text) {
    std::string error;
    return mm::readFile(file, text, error, kMaxFileBytes);
}

namespace {
class DuplicateKeyCheck {
public:
    void begin(bool object) {
        countElement();
        if (depth_ >= kMaxDepth) fail(path(), "nested deeper than " + std::to_string(kMaxDepth) + " levels, the limit");
        // A level's frame is kept for the next value at that depth: its buffers are reused, not made per record.
        if (depth_ == frames_.size()) frames_.emplace_back();
        Frame& f = frames_[depth_++];
        f.object = object;
        f.keys.clear();
        if (!f.many.empty()) f.many = {};  // a clear would sweep all the buckets a big record left
        f.key.clear();
        f.count = 0;
    }
    void end() {
        if (depth_ > 0) --depth_;
    }
    void key(const std::string& key) {
        Frame& f = frames_[depth_ - 1];
        f.key = key;
        // A record has a handful of keys: a look along them beats a tree of them, until a record has many.
        const bool seen = f.many.empty() ? std::find(f.keys.begin(), f.keys.end(), key) != f.keys.end()
                                         : !f.many.insert(key).second;
        if (seen) fail(path(), "duplicate key " + inQuotes(f.key));
        if (!f.many.empty()) return;
        f.keys.push_back(key);
        if (f.keys.size() > 16) f.many.insert(f.keys.begin(), f.keys.end());
    }
    void value() { countElement(); }

private:
    struct Frame {
        bool object = false;
        std::vector<std::string> keys;
        std::unordered_set<std::string> many;  // all of them, once there are many
        std::string key;
        std::size_t count = 0;
    };
    void countElement() {
        if (depth_ == 0 || frames_[depth_ - 1].object) return;
        if (++frames_[depth_ - 1].count > kMaxArrayLength)
            fail(path(), "more than " + withCommas(kMaxArrayLength) + " entries in one array, the limit");
    }

public:
    // Where the parser is: the last key or array entry begun; with `pending`, the entry it is reading now.
    std::string path(bool pending = false) const {
        std::string p;
        for (std::size_t i = 0; i < depth_; ++i) {
            const Frame& f = frames_[i];
            const bool last = i + 1 == depth_;
            if (f.object) p = member(p, f.key);
            else p += "[" + std::to_string(pending && last ? f.count : f.count - 1) + "]";
        }
        return p;
    }

private:
    std::vector<Frame> frames_;  // frames_[0, depth_) are the levels open now
    std::size_t depth_ = 0;
};

// The parser's own tree builder, checked at each step. The parser with a callback it replaces looks through the
// whole array an object ends in, for entries to drop: a file of many objects took quadratic time to read.
class CheckedTree {
public:
    explicit CheckedTree(json& out) : tree_(out, true) {}
    bool null() { return check_.value(), tree_.null(); }
    bool boolean(bool v) { return check_.value(), tree_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return check_.value(), tree_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return check_.value(), tree_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) { return check_.value(), tree_.number_float(v, s); }
    bool string(std::string& v) { return check_.value(), tree_.string(v); }
    bool binary(json::binary_t& v) { return check_.value(), tree_.binary(v); }
    bool start_object(std::size_t n) { return check_.begin(true), tree_.start_object(n); }
    bool key(std::string& k) { return check_.key(k), tree_.key(k); }
    bool end_object() { return check_.end(), tree_.end_object(); }
    bool start_array(std::size_t n) { return check_.begin(false), tree_.start_array(n); }
    bool end_array() { return check_.end(), tree_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return tree_.parse_error(at, token, e);
    }
    const DuplicateKeyCheck& check() const { return check_; }

private:
    DuplicateKeyCheck check_;
    nlohmann::detail::json_sax_dom_parser<json> tree_;
};

}  // namespace

json parse(std::string_view text) {
    if (text.size() > kMaxFileBytes)
        fail("", "the file is " + withCommas(text.size()) + " bytes; a scene file is at most " +
                     withCommas(kMaxFileBytes) + " bytes");
    json out;
    CheckedTree tree(out);
    try {
        json::sax_parse(text.begin(), text.end(), &tree);
        return out;
    } catch (const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." or, for a number like 1e400,
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'", which says nowhere where.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        // The parser quotes all it read of the bad token, which may be a whole paragraph: its end will do. The
        // token ends the message, or comes before "; expected ...". A number too big is quoted whole too.
        std::string lead = "; last read: ";
        auto p = what.find(lead + "'");
        if (p == std::string::npos) p = what.find((lead = "number overflow parsing ") + "'");
        const std::size_t open = p + lead.size() + 1;
        const auto end = p == std::string::npos ? p : what.back() == '\'' ? what.size() - 1 : what.rfind("'; expected");
        if (end != std::string::npos && end >= open) {
            std::string token = what.substr(open, end - open);
            const std::string after = what.substr(end + 1);
            std::string cut;
            if (token.size() > 60) {
                std::size_t tail = token.size() - 60;
                while (tail < token.size() && (static_cast<unsigned char>(token[tail]) & 0xC0) == 0x80) ++tail;
                token = token.substr(tail);
                cut = "...";
            }
            what = what.substr(0, p) + lead + cut + mm::quoted(token) + after;
        }
        fail(dynamic_cast<const json::parse_error*>(&e) ? std::string() : tree.check().path(true), what);
    }
}

std::string gotten(const json& v) { return ", got " + shown(v); }

double number(const json& v, const Place& at) {
    if (!v.is_number()) fail(at, "expected a number" + gotten(v));
    return v.get<double>();
}

float toFloat(const json& v, const Place& at) {
    const double d = number(v, at);
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) fail(at, "number out of range");
    return static_cast<float>(d);
}

int toInt(const json& v, const Place& at) {
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(at, "whole number out of range" + gotten(v));
        return static_cast<int>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(at, "whole number out of range" + gotten(v));
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max()) return static_cast<int>(d);
    }
    fail(at, "expected a whole number" + gotten(v));
}

bool toBool(const json& v, const Place& at) {
    if (!v.is_boolean()) fail(at, "expected true or false" + gotten(v));
    return v.get<bool>();
}

const std::string& toString(const json& v, const Place& at) {
    if (!v.is_string()) fail(at, "expected a string" + gotten(v));
    return v.get_ref<const std::string&>();
}

Vec3 toVec(const json& v, const Place& at, std::size_t minSize, std::size_t maxSize, float missingZ) {
    const bool sized = v.is_array() && v.size() >= minSize && v.size() <= maxSize;
    if (!sized) fail(at, std::string("expected ") + (maxSize == 2 ? "[x, y]" : "[x, y] or [x, y, z]") + gotten(v));
    Vec3 out{0, 0, missingZ};
    for (std::size_t i = 0; i < v.size(); ++i) out[int(i)] = toFloat(v[i], at[i]);
    return out;
}

Vec2 toVec2(const json& v, const Place& at) {
    const Vec3 p = toVec(v, at, 2, 2, 0);
    return {p.x, p.y};
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color toColor(const json& v, const Place& at) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        float ch[4] = {1, 1, 1, 1};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (std::size_t i = 1; ok && i < s.size(); i += 2) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            if (ok) ch[i / 2] = float(hi * 16 + lo) / 255.f;
        }
        if (!ok) fail(at, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"" + gotten(v));
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        fail(at, "expected a colour [r, g, b] or [r, g, b, a] (0 to 1) or \"#rrggbb\"" + gotten(v));
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Place here = at[i];
        ch[i] = toFloat(v[i], here);
        if (ch[i] < 0 || ch[i] > 1) fail(here, "colour channels go from 0 to 1" + gotten(v[i]));
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

const json& objectAt(const json& v, const Place& at, std::string_view what) {
    if (!v.is_object()) fail(at, "expected " + std::string(what) + " (a JSON object)" + gotten(v));
    return v;
}
}  // namespace mm::scene_data::checked

namespace mm::scene_data {

using namespace checked;

bool readJson(const fs::path& file, json& out, std::string& error) {
    std::string text;
    if (!readText(file, text)) {
        error = file.string() + ": can't read the file";
        return false;
    }
    try {
        out = parse(text);
        return true;
    } catch (const Problem& p) {
        error = file.string() + ": " + (p.at.empty() ? "" : p.at + ": ") + p.what;
    }
    return false;
}

}  // namespace mm::scene_data
