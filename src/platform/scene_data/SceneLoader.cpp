// Scene file loading. Everything is built into a detached tree; the first problem stops the load with one
// message, so the engine keeps the scene it has. Internally a problem is a thrown Problem, caught at the top.
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/Registry.h"
#include "platform/core/MethodBinding.h"
#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Problem {
    std::string at;  // JSON path, e.g. objects[12].components[1].size
    std::string what;
    // The file holding the bad data, once known; empty: the scene file itself.
    std::optional<std::string> file;
};

class Place;
[[noreturn]] void fail(const Place& at, std::string what);

// Problems raised while reading records of `file` are blamed on it, unless an inner part already said where.
template <class F>
void blame(const std::string& file, F&& f) {
    try {
        f();
    } catch (Problem& p) {
        if (!p.file) p.file = file;
        throw;
    }
}

// Limits far above what a real scene needs, so a damaged or hostile file can't exhaust the stack or memory.
constexpr std::size_t kMaxFileBytes = 4 << 20;
constexpr std::size_t kMaxDepth = 32;         // nesting of JSON arrays and objects
constexpr std::size_t kMaxArrayLength = 10000;
constexpr std::size_t kMaxObjects = 10000;    // built in one load, prefab instances included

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
            if (object) out += json(it.key().substr(0, budget + 1)).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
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

// Where a value is in the file, e.g. objects[12].components[1].size, put into words only when a message needs
// it: a load reads thousands of values and fails at most once. A Place points at the one it extends, so it is
// passed down, never kept.
class Place {
public:
    Place(const std::string& path) : text_(path) {}
    Place(const char* path) : text_(path) {}
    // "at.name", the name as it is: a key or field name the loader itself knows.
    Place field(std::string_view name) const { return {this, name, Kind::Field}; }
    // A key from the file, as member() shows it.
    Place key(std::string_view k) const { return {this, k, Kind::Key}; }
    Place operator[](std::size_t i) const {
        Place p{this, {}, Kind::Index};
        p.index_ = i;
        return p;
    }
    std::string str() const {
        switch (kind_) {
            case Kind::Field: return parent_->str() + "." + std::string(text_);
            case Kind::Key: return member(parent_->str(), text_);
            case Kind::Index: return parent_->str() + "[" + std::to_string(index_) + "]";
            case Kind::Text: break;
        }
        return std::string(text_);
    }

private:
    enum class Kind { Text, Field, Key, Index };
    Place(const Place* parent, std::string_view text, Kind kind) : parent_(parent), text_(text), kind_(kind) {}
    const Place* parent_ = nullptr;
    std::string_view text_;
    Kind kind_ = Kind::Text;
    std::size_t index_ = 0;
};

void fail(const Place& at, std::string what) { throw Problem{at.str(), std::move(what), {}}; }

std::string withCommas(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Reads a whole file, though never more than one byte past the limit, which parse() then refuses: a file that
// never ends (a device, say) can't hang the load.
bool readText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.clear();
    char buf[1 << 16];
    while (text.size() <= kMaxFileBytes && in.read(buf, sizeof buf).gcount() > 0) text.append(buf, std::size_t(in.gcount()));
    return !in.bad();
}

json parse(std::string_view text);

// ---- reading ahead: the files of the scenes that may come next, parsed on a thread while this one shows, so
// that loading one is only building its objects

// The files a scene document names under "include" (its load reports a malformed list).
std::vector<std::string> includesOf(const json& doc) {
    std::vector<std::string> out;
    if (auto inc = doc.find("include"); inc != doc.end() && inc->is_array())
        for (const json& rel : *inc)
            if (rel.is_string()) out.push_back(rel.get<std::string>());
    return out;
}

class ReadAhead {
public:
    ~ReadAhead() { wait(); }
    void start(std::vector<fs::path> files, fs::path scenesDir) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        wait();
        std::vector<std::vector<json>> spent;
        {
            std::lock_guard lock(m_);
            spent.swap(spent_);
        }
        reading_ = true;
        thread_ = std::thread([this, files = std::move(files), dir = std::move(scenesDir),
                               spent = std::move(spent)]() mutable {
            for (const fs::path& f : files) {
                // The lists of its images and of its own next scenes', which the frame it comes asks for.
                for (const std::string& n : fileImages(dir, f).next) fileImages(dir, sceneFile(dir, n));
                // A scene's includes come with it.
                for (const std::string& rel : read(f)) read(dir / rel);
            }
            reading_ = false;
            spent.clear();  // after the reading, which the next scene may be waiting for
        });
#else
        (void)files;
        (void)scenesDir;
#endif
    }
    // The parsed file, once, when it was read ahead and hasn't changed since; nullopt otherwise.
    std::optional<json> take(const fs::path& file) {
        std::lock_guard lock(m_);
        auto it = docs_.find(file.string());
        if (it == docs_.end()) return std::nullopt;
        Entry e = std::move(it->second);
        docs_.erase(it);
        if (e.stamp != stampOf(file)) return std::nullopt;
        return std::move(e.doc);
    }
    void clear() {
        wait();
        std::lock_guard lock(m_);
        docs_.clear();
        spent_.clear();
    }
    // The documents a load is done with. Freeing a scene's takes a good part of a millisecond, in the frame the
    // scene comes; the next read-ahead thread frees them instead (a scene that comes starts one), unless the
    // documents of several loads wait already.
    void discard(std::vector<json> docs) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        std::lock_guard lock(m_);
        if (spent_.size() >= kMaxSpentLoads) return;  // freed here, as `docs` goes
        spent_.push_back(std::move(docs));
#else
        (void)docs;
#endif
    }
    void wait() {
        if (thread_.joinable()) thread_.join();
    }
    // The files asked for last are still being read.
    bool reading() const { return reading_; }

private:
    struct Entry {
        FileStamp stamp;
        json doc;
    };
    // Parsed as a load would, errors and all; a file with a problem is left for the load to report. Gives the
    // files it includes.
    std::vector<std::string> read(const fs::path& f) {
        const FileStamp stamp = stampOf(f);
        std::string text;
        if (!readText(f, text)) return {};
        std::vector<std::string> includes;
        try {
            Entry e{stamp, parse(text)};
            includes = includesOf(e.doc);
            std::lock_guard lock(m_);
            docs_[f.string()] = std::move(e);
        } catch (...) {
        }
        return includes;
    }

    static constexpr std::size_t kMaxSpentLoads = 4;

    std::mutex m_;
    std::map<std::string, Entry> docs_;
    std::vector<std::vector<json>> spent_;  // for the next thread to free, a load's documents each
    std::thread thread_;
    std::atomic<bool> reading_{false};
};

ReadAhead& readAhead() {
    static ReadAhead r;
    return r;
}
const OnEngineReset resetReadAhead{"scene_data.readAhead", [] { readAhead().clear(); }};

// ---- parsing, with duplicate keys refused (nlohmann keeps the last one silently)

class DuplicateKeyCheck {
public:
    bool operator()(int, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                countElement();
                if (frames_.size() >= kMaxDepth)
                    fail(path(), "nested deeper than " + std::to_string(kMaxDepth) + " levels, the limit");
                frames_.push_back({event == E::object_start, {}, {}, 0});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key: {
                Frame& f = frames_.back();
                f.key = parsed.get<std::string>();
                if (!f.keys.insert(f.key).second) fail(path(), "duplicate key " + inQuotes(f.key));
                break;
            }
            case E::value:
                countElement();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t count;
    };
    void countElement() {
        if (frames_.empty() || frames_.back().object) return;
        if (++frames_.back().count > kMaxArrayLength)
            fail(path(), "more than " + withCommas(kMaxArrayLength) + " entries in one array, the limit");
    }

public:
    // Where the parser is: the last key or array entry begun; with `pending`, the entry it is reading now.
    std::string path(bool pending = false) const {
        std::string p;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool last = i + 1 == frames_.size();
            if (f.object) p = member(p, f.key);
            else p += "[" + std::to_string(pending && last ? f.count : f.count - 1) + "]";
        }
        return p;
    }

private:
    std::vector<Frame> frames_;
};

json parse(std::string_view text) {
    if (text.size() > kMaxFileBytes)
        fail("", "the file is " + withCommas(text.size()) + " bytes; a scene file is at most " +
                     withCommas(kMaxFileBytes) + " bytes");
    DuplicateKeyCheck check;
    try {
        return json::parse(text.begin(), text.end(), [&check](int depth, json::parse_event_t event, json& parsed) {
            return check(depth, event, parsed);
        });
    } catch (const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." or, for a number like 1e400,
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'", which says nowhere where.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        // The parser quotes all it read of the bad token, which may be a whole paragraph: its end will do. The
        // token ends the message, or comes before "; expected ...".
        const auto p = what.find("; last read: '");
        const auto end = p == std::string::npos ? p
                         : what.back() == '\''  ? what.size() - 1
                                                : what.rfind("'; expected");
        if (end != std::string::npos && end >= p + 14) {
            std::string token = what.substr(p + 14, end - p - 14);
            const std::string after = what.substr(end + 1);
            std::string cut;
            if (token.size() > 60) {
                std::size_t tail = token.size() - 60;
                while (tail < token.size() && (static_cast<unsigned char>(token[tail]) & 0xC0) == 0x80) ++tail;
                token = token.substr(tail);
                cut = "...";
            }
            what = what.substr(0, p) + "; last read: " + cut + mm::quoted(token) + after;
        }
        fail(dynamic_cast<const json::parse_error*>(&e) ? std::string() : check.path(true), what);
    }
}

// ---- plain values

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
    if (!sized)
        fail(at, std::string("expected ") + (maxSize == 2 ? "[x, y]" : "[x, y] or [x, y, z]") + gotten(v));
    Vec3 out{0, 0, missingZ};
    for (std::size_t i = 0; i < v.size(); ++i) out[int(i)] = toFloat(v[i], at[i]);
    return out;
}

Vec2 toVec2(const json& v, const Place& at) {
    const Vec3 p = toVec(v, at, 2, 2, 0);
    return {p.x, p.y};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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

template <class T, class Convert>
std::vector<T> toList(const json& v, const Place& at, Convert convert) {
    if (!v.is_array()) fail(at, "expected an array" + gotten(v));
    std::vector<T> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(convert(v[i], at[i]));
    return out;
}

// Refuses a key not in `keys`, and gives the values of those the record has in the order of `keys` (nullptr for
// one it lacks): one pass over the record, not a search for every key.
template <std::size_t N>
std::array<const json*, N> keysOf(const json& record, const Place& at, const std::string_view (&keys)[N],
                                  std::string_view what) {
    std::array<const json*, N> found{};
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& k = it.key();
        std::size_t i = 0;
        while (i < N && keys[i] != k) ++i;
        if (i == N) fail(at.key(k), "unknown key " + inQuotes(k) + " in " + std::string(what));
        found[i] = &*it;
    }
    return found;
}

const json& objectAt(const json& v, const Place& at, std::string_view what) {
    if (!v.is_object()) fail(at, "expected " + std::string(what) + " (a JSON object)" + gotten(v));
    return v;
}

// ---- the loader

struct Prefab {
    const json* objects;
    std::string file;  // empty: defined in the scene file
    std::string at;    // "prefabs.good"
    bool used = false;
    std::map<std::string, std::string> params;  // name -> default; "{name}" in its strings is replaced
};

// Where a record's paths are read: inside a prefab relative to its instance root, else in the scene.
struct Scope {
    GameObject* base = nullptr;
    const std::string* file = nullptr;  // empty string: the scene file
    bool scratch = false;               // a check build of an unused prefab: scene paths can't be checked
};

// A key of a record a component is filled from. A component declares many fields and a record sets a few, so a
// field is looked for by a sketch of its name (length and end letters) before names are compared.
struct RecordKey {
    std::string_view name;
    const json* value;
    std::uint64_t sketch;
    bool taken = false;  // a field's
};

std::uint64_t sketchOf(std::string_view name) {
    if (name.empty()) return 0;
    return name.size() | std::uint64_t(static_cast<unsigned char>(name.front())) << 32 |
           std::uint64_t(static_cast<unsigned char>(name.back())) << 40;
}

// An object record's values for its transform, each nullptr when not given.
struct Placement {
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
};

enum class RefKind { One, List, Binding, Bindings };

struct Pending {
    RefKind kind;
    const json* value;
    std::string at;
    Scope scope;
    std::vector<GameObject*> assigned;  // what the resolve pass set, to check what the field kept
};

class Loader {
public:
    explicit Loader(fs::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

    Roots load(const json& doc, std::string* sceneName);
    // The included and expanded documents, given up once the load is done.
    std::vector<json> takeDocuments() {
        std::vector<json> out = std::move(includes_);
        for (json& e : expanded_) out.push_back(std::move(e));
        return out;
    }

    // For the field visitors.
    void pend(Component* c, std::string_view field, RefKind kind, const json& v, const Place& at, Scope s);
    GameObject* reference(const json& v, const Place& at, const Scope& s, bool resolve);
    MethodBinding binding(const json& v, const Place& at, const Scope& s, bool resolve);

private:
    void readPrefabs(const json& prefabs, const Place& at, const std::string& file);
    // The prefab's records with the instance's "args" (or the defaults) in place of its "{param}"s.
    const json& withArgs(const Prefab& prefab, const std::string& name, const json* args, const Place& at);
    void readInclude(const json& list);
    GameObject* object(const json& rec, const Place& at, const Scope& scope, bool prefabRoot);
    // keepDetached: a check build, held in scratch_ instead of attached.
    GameObject* instance(const json& rec, const Place& at, const Scope& scope, bool keepDetached = false);
    void attach(std::shared_ptr<GameObject> obj, GameObject* parent, const Place& at);
    // The record's "parent", or nullptr.
    GameObject* parentOf(const json* parent, const Place& at, const Scope& scope);
    void transform(GameObject& obj, const Placement& given, const Place& at);
    // The record's "components"; `at` is the record's place.
    void addComponents(GameObject& obj, const json& list, const Place& at, const Scope& scope);
    void component(GameObject& obj, const json& rec, const Place& at, const Scope& scope);
    void fill(Component& c, const json& rec, const Place& at, const Scope& scope);
    GameObject* findPath(std::string_view path, const Scope& scope, const Place& at, bool& skipped);
    void resolveAll();

    fs::path scenesDir_;
    std::vector<json> includes_;  // kept alive: prefabs and pending values point into them
    std::deque<json> expanded_;   // prefab records with their arguments put in; pending values point in too
    std::map<std::string, Prefab> prefabs_;
    std::vector<std::string> instantiating_;  // prefab names, to refuse a prefab inside itself
    Roots roots_;
    Roots scratch_;  // check builds of unused prefabs, dropped after the references are checked
    std::vector<Component*> pendingOrder_;
    std::unordered_map<Component*, std::map<std::string, Pending, std::less<>>> pending_;
    std::string emptyFile_;
    std::size_t built_ = 0;  // objects made so far, against kMaxObjects
    std::vector<RecordKey> keys_;  // fill's: the keys of the record it reads (kept for its buffer)
};

// ---- field visitors

class Filler : public Reflect, public BindingVisitor {
public:
    // The record's keys are keys[from...]; those that are fields are marked taken.
    Filler(Loader& l, Component& c, const Place& at, const Scope& s, std::vector<RecordKey>& keys, std::size_t from)
        : loader_(l), comp_(c), at_(at), scope_(s), keys_(keys), from_(from) {}
    using Reflect::field;

    void field(std::string_view n, int& v) override { set(n, v, toInt); }
    void field(std::string_view n, float& v) override { set(n, v, toFloat); }
    void field(std::string_view n, bool& v) override { set(n, v, toBool); }
    void field(std::string_view n, std::string& v) override { set(n, v, toString); }
    void field(std::string_view n, Vec2& v) override { set(n, v, toVec2); }
    void field(std::string_view n, Vec3& v) override {
        set(n, v, [](const json& j, const Place& at) { return toVec(j, at, 2, 3, 0); });
    }
    void field(std::string_view n, Color& v) override { set(n, v, toColor); }
    void field(std::string_view n, std::vector<int>& v) override { setList(n, v, toInt); }
    void field(std::string_view n, std::vector<float>& v) override { setList(n, v, toFloat); }
    void field(std::string_view n, std::vector<std::string>& v) override { setList(n, v, toString); }
    void field(std::string_view n, std::vector<Vec2>& v) override { setList(n, v, toVec2); }
    void field(std::string_view n, std::vector<Color>& v) override { setList(n, v, toColor); }
    void field(std::string_view n, GameObject*&) override {
        if (const json* j = take(n)) {
            loader_.reference(*j, here(n), scope_, false);
            loader_.pend(&comp_, n, RefKind::One, *j, here(n), scope_);
        }
    }
    void field(std::string_view n, std::vector<GameObject*>&) override {
        if (const json* j = take(n)) {
            const Place at = here(n);
            toList<GameObject*>(*j, at, [&](const json& e, const Place& a) {
                return loader_.reference(e, a, scope_, false);
            });
            loader_.pend(&comp_, n, RefKind::List, *j, at, scope_);
        }
    }
    void binding(std::string_view n, MethodBinding&) override {
        if (const json* j = take(n)) {
            loader_.binding(*j, here(n), scope_, false);
            loader_.pend(&comp_, n, RefKind::Binding, *j, here(n), scope_);
        }
    }
    void bindings(std::string_view n, std::vector<MethodBinding>&) override {
        if (const json* j = take(n)) {
            toList<MethodBinding>(*j, here(n), [&](const json& e, const Place& a) {
                return loader_.binding(e, a, scope_, false);
            });
            loader_.pend(&comp_, n, RefKind::Bindings, *j, here(n), scope_);
        }
    }

private:
    Place here(std::string_view n) const { return at_.field(n); }
    const json* take(std::string_view n) {
        const std::uint64_t sketch = sketchOf(n);
        for (std::size_t i = from_; i < keys_.size(); ++i)
            if (RecordKey& k = keys_[i]; k.sketch == sketch && k.name == n) {
                k.taken = true;
                return k.value;
            }
        return nullptr;
    }
    template <class T, class Convert>
    void set(std::string_view n, T& v, Convert convert) {
        if (const json* j = take(n)) v = convert(*j, here(n));
    }
    template <class T, class Convert>
    void setList(std::string_view n, std::vector<T>& v, Convert convert) {
        if (const json* j = take(n)) v = toList<T>(*j, here(n), convert);
    }

    Loader& loader_;
    Component& comp_;
    const Place& at_;
    Scope scope_;
    std::vector<RecordKey>& keys_;
    std::size_t from_;
};

// Whether a component has a method of that name, for the message about a key that names one.
class MethodNamed : public Reflect {
public:
    explicit MethodNamed(std::string_view name) : name_(name) {}
    void method(std::string_view n, std::function<void(const Arg&)>) override { found = found || n == name_; }
    bool found = false;

private:
    std::string_view name_;
};

// Second pass: every object exists, so references can be looked up and set.
class Resolver : public Reflect, public BindingVisitor {
public:
    Resolver(Loader& l, std::map<std::string, Pending, std::less<>>& p) : loader_(l), pending_(p) {}
    using Reflect::field;

    void field(std::string_view n, GameObject*& v) override {
        if (auto* p = find(n, RefKind::One)) blame(*p->scope.file, [&] {
            v = loader_.reference(*p->value, p->at, p->scope, true);
            p->assigned = {v};
        });
    }
    void field(std::string_view n, std::vector<GameObject*>& v) override {
        if (auto* p = find(n, RefKind::List)) blame(*p->scope.file, [&] {
            v = toList<GameObject*>(*p->value, p->at, [&](const json& e, const Place& a) {
                return loader_.reference(e, a, p->scope, true);
            });
            p->assigned = v;
        });
    }
    void binding(std::string_view n, MethodBinding& b) override {
        if (auto* p = find(n, RefKind::Binding))
            blame(*p->scope.file, [&] { b = loader_.binding(*p->value, p->at, p->scope, true); });
    }
    void bindings(std::string_view n, std::vector<MethodBinding>& bs) override {
        if (auto* p = find(n, RefKind::Bindings)) blame(*p->scope.file, [&] {
            bs = toList<MethodBinding>(*p->value, p->at, [&](const json& e, const Place& a) {
                return loader_.binding(e, a, p->scope, true);
            });
        });
    }

private:
    Pending* find(std::string_view n, RefKind kind) {
        auto it = pending_.find(n);
        return it != pending_.end() && it->second.kind == kind ? &it->second : nullptr;
    }
    Loader& loader_;
    std::map<std::string, Pending, std::less<>>& pending_;
};

// Third pass: a component reference keeps nullptr when its object lacks the component; catch that here.
class ComponentRefCheck : public Reflect {
public:
    explicit ComponentRefCheck(const std::map<std::string, Pending, std::less<>>& p) : pending_(p) {}
    using Reflect::field;
    void field(std::string_view n, GameObject*& v) override { check(n, {v}); }
    void field(std::string_view n, std::vector<GameObject*>& v) override { check(n, v); }

private:
    void check(std::string_view n, const std::vector<GameObject*>& kept) {
        auto it = pending_.find(n);
        if (it == pending_.end()) return;
        const Pending& p = it->second;
        for (std::size_t i = 0; i < p.assigned.size() && i < kept.size(); ++i)
            if (p.assigned[i] && !kept[i]) {
                const std::string at = p.kind == RefKind::List ? p.at + "[" + std::to_string(i) + "]" : p.at;
                blame(*p.scope.file, [&] { fail(at, "object " + inQuotes(p.assigned[i]->path()) + " has no component of the type this field holds"); });
            }
    }
    const std::map<std::string, Pending, std::less<>>& pending_;
};

// ---- references

void Loader::pend(Component* c, std::string_view field, RefKind kind, const json& v, const Place& at,
                  Scope s) {
    auto& forComp = pending_[c];
    if (forComp.empty()) pendingOrder_.push_back(c);
    // An override replaces what the prefab said.
    forComp.insert_or_assign(std::string(field), Pending{kind, &v, at.str(), s, {}});
}

GameObject* Loader::findPath(std::string_view path, const Scope& scope, const Place& at, bool& skipped) {
    skipped = false;
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) path.remove_prefix(1);
    if (path == "." && scope.base && !absolute) return scope.base;
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        fail(at, "malformed path " + inQuotes(path));
    if (absolute && scope.scratch) {
        skipped = true;
        return nullptr;
    }
    GameObject* node = absolute ? nullptr : scope.base;
    const std::string_view whole = path;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        GameObject* next = nullptr;
        if (node) {
            next = node->child(head);
        } else {
            for (auto& r : roots_)
                if (r->name() == head) next = r.get();
        }
        if (!next) {
            // The steps taken so far: the path up to the '/' before this step.
            const std::size_t taken = whole.size() - path.size();
            const std::string_view walked = whole.substr(0, taken ? taken - 1 : 0);
            if (walked.empty() && !node)
                fail(at, "no object " + inQuotes(head) + " at the top of the scene");
            fail(at, inQuotes(walked.empty() ? node->name() : walked) + " has no child " + inQuotes(head));
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

GameObject* Loader::reference(const json& v, const Place& at, const Scope& s, bool resolve) {
    if (v.is_null()) return nullptr;
    if (!v.is_string() || v.get_ref<const std::string&>().size() < 2 || v.get_ref<const std::string&>()[0] != '@')
        fail(at, "expected a reference like \"@Path/To/Object\" or null" + gotten(v));
    const std::string path = v.get<std::string>().substr(1);
    if (path == "." && !s.base) fail(at, "\"@.\" names a prefab's root, and this is not in a prefab");
    if (!resolve) return nullptr;
    bool skipped = false;
    return findPath(path, s, at, skipped);
}

MethodBinding Loader::binding(const json& v, const Place& at, const Scope& s, bool resolve) {
    objectAt(v, at, "a binding {\"target\": \"@Path\", \"method\": \"name\", \"arg\": ...}");
    const auto [target, method, arg] = keysOf(v, at, {"target", "method", "arg"}, "a binding");
    MethodBinding b;
    if (!target) fail(at, "a binding needs a \"target\"");
    if (target->is_null()) fail(at.field("target"), "a binding's target can't be null");
    b.target = reference(*target, at.field("target"), s, resolve);
    if (!method) fail(at, "a binding needs a \"method\"");
    b.method = toString(*method, at.field("method"));
    if (b.method.empty()) fail(at.field("method"), "the method name is empty");
    if (arg) {
        const json& a = *arg;
        const Place aat = at.field("arg");
        if (a.is_number_integer()) b.arg = toInt(a, aat);
        else if (a.is_number_float()) b.arg = toFloat(a, aat);
        else if (a.is_string() && a.get_ref<const std::string&>().starts_with("@@"))
            b.arg = a.get<std::string>().substr(1);  // "@@x" is the string "@x"
        else if (a.is_string() && a.get_ref<const std::string&>().starts_with("@"))
            b.arg = reference(a, aat, s, resolve);
        else if (a.is_string()) b.arg = a.get<std::string>();
        else fail(aat, "an argument is a number, a string or a reference \"@Path\"" + gotten(a));
    }
    return b;
}

// ---- objects

void Loader::attach(std::shared_ptr<GameObject> obj, GameObject* parent, const Place& at) {
    const auto& siblings = parent ? parent->children() : roots_;
    for (auto& s : siblings)
        if (s->name() == obj->name())
            fail(at, "a second object named " + inQuotes(obj->name()) + " under " +
                         (parent ? inQuotes(parent->path()) : std::string("the scene's top")) +
                         ": paths to it would be ambiguous");
    if (parent) obj->setParent(parent, false);
    else roots_.push_back(std::move(obj));
}

GameObject* Loader::parentOf(const json* parent, const Place& at, const Scope& scope) {
    if (!parent) return scope.base;
    const Place where = at.field("parent");
    const std::string& path = toString(*parent, where);
    if (scope.base && path.starts_with("/"))
        fail(where, "a prefab's objects have their parents inside the prefab, relative to its root");
    bool skipped = false;
    try {
        return findPath(path, Scope{scope.base, scope.file, false}, where, skipped);
    } catch (Problem& p) {
        p.what = "unknown parent " + inQuotes(path) + " (" + p.what + "; a parent comes earlier in the file)";
        throw;
    }
}

void Loader::transform(GameObject& obj, const Placement& given, const Place& at) {
    if (given.active) obj.setActive(toBool(*given.active, at.field("active")));
    if (given.position) obj.setLocalPosition(toVec(*given.position, at.field("position"), 2, 3, 0));
    if (given.rotation) obj.setLocalRotation(toFloat(*given.rotation, at.field("rotation")));
    if (const json* scale = given.scale) {
        if (scale->is_number()) {
            const float s = toFloat(*scale, at.field("scale"));
            obj.setLocalScale({s, s, s});
        } else {
            obj.setLocalScale(toVec(*scale, at.field("scale"), 2, 3, 1));
        }
    }
}

// The record's "name", or nullptr.
std::string nameOf(const json* name, const Place& at) {
    if (!name) fail(at, "an object needs a \"name\"");
    std::string n = toString(*name, at.field("name"));
    if (n.empty() || n == "." || n.find('/') != std::string::npos || n.front() == '@')
        fail(at.field("name"), "a name is not empty, \".\", and has no \"/\" or leading \"@\"" + gotten(*name));
    return n;
}

GameObject* Loader::object(const json& rec, const Place& at, const Scope& scope, bool prefabRoot) {
    objectAt(rec, at, "an object record");
    if (rec.contains("prefab")) {
        if (prefabRoot) fail(at.field("prefab"), "a prefab's first object can't itself be a prefab instance");
        return instance(rec, at, scope);
    }
    const auto [name, parent, active, position, rotation, scale, components] =
        keysOf(rec, at, {"name", "parent", "active", "position", "rotation", "scale", "components"}, "an object");
    if (++built_ > kMaxObjects)
        fail(at, "more than " + withCommas(kMaxObjects) + " objects in one scene, the limit");
    auto obj = std::make_shared<GameObject>(nameOf(name, at));
    GameObject* raw = obj.get();
    Scope own = scope;
    if (prefabRoot) {
        if (parent) fail(at.field("parent"), "a prefab's first object gets its parent from the instance");
        scratch_.push_back(obj);  // held until the instance attaches it
        own.base = raw;
    } else {
        attach(obj, parentOf(parent, at, scope), at);
    }
    transform(*raw, {active, position, rotation, scale}, at);
    if (components) addComponents(*raw, *components, at, own);
    return raw;
}

GameObject* Loader::instance(const json& rec, const Place& at, const Scope& scope, bool keepDetached) {
    const auto [prefabName, args, newName, parent, active, position, rotation, scale, overrides, components] =
        keysOf(rec, at, {"prefab", "args", "name", "parent", "active", "position", "rotation", "scale", "override",
                         "components"},
               "a prefab instance");
    const std::string name = toString(*prefabName, at.field("prefab"));
    auto pit = prefabs_.find(name);
    if (pit == prefabs_.end()) fail(at.field("prefab"), "unknown prefab " + inQuotes(name));
    for (auto& n : instantiating_)
        if (n == name) fail(at.field("prefab"), "prefab " + inQuotes(name) + " contains itself");
    Prefab& prefab = pit->second;
    prefab.used = prefab.used || !scope.scratch;

    // The prefab's own records: paths relative to the new root, messages naming the prefab's file.
    instantiating_.push_back(name);
    const json& objects = withArgs(prefab, name, args, at);
    Scope inner{nullptr, &prefab.file, scope.scratch};
    GameObject* root = nullptr;
    std::shared_ptr<GameObject> held;
    const Place prefabAt(prefab.at);
    const Place list = prefabAt.field("objects");
    blame(prefab.file, [&] {
        root = object(objects[0], list[0], inner, true);
        held = scratch_.back();
        scratch_.pop_back();
        inner.base = root;
        for (std::size_t i = 1; i < objects.size(); ++i) object(objects[i], list[i], inner, false);
    });
    instantiating_.pop_back();

    // The instance record: written where it stands, so its paths are read in the outer scope.
    if (newName) root->setName(nameOf(newName, at));
    transform(*root, {active, position, rotation, scale}, at);
    if (overrides) {
        const Place over = at.field("override");
        objectAt(*overrides, over, "overrides {\"Type\": {...}} or {\"Child/Path/Type\": {...}}");
        for (auto& [key, fields] : overrides->items()) {
            const Place oat = over.key(key);
            const auto slash = key.rfind('/');
            const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
            GameObject* target = root;
            if (slash != std::string::npos) {
                target = root->child(std::string_view(key).substr(0, slash));
                if (!target) fail(oat, "prefab " + inQuotes(name) + " has no object " + inQuotes(key.substr(0, slash)));
            }
            Component* comp = nullptr;
            for (auto& c : target->components())
                if (!comp && c->typeName() == type) comp = c.get();
            if (!comp)
                fail(oat, "no " + keyText(type) + " on " + (target == root ? "the root" : inQuotes(key.substr(0, slash))) +
                              " of prefab " + inQuotes(name));
            objectAt(fields, oat, "the fields to override");
            if (fields.contains("type"))
                fail(oat.field("type"), "an override names its type in its key, not in \"type\"");
            fill(*comp, fields, oat, scope);
        }
    }
    if (components) addComponents(*root, *components, at, scope);
    if (keepDetached) {
        scratch_.push_back(held);
    } else {
        attach(held, parentOf(parent, at, scope), at);
    }
    return root;
}

namespace {
void substitute(json& j, const std::map<std::string, std::string>& args) {
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        for (auto& [param, value] : args) {
            const std::string mark = "{" + param + "}";
            for (auto pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos + value.size()))
                text.replace(pos, mark.size(), value);
        }
        j = text;
    } else if (j.is_structured()) {
        for (auto& child : j) substitute(child, args);
    }
}
}  // namespace

const json& Loader::withArgs(const Prefab& prefab, const std::string& name, const json* args, const Place& at) {
    const Place argsAt = at.field("args");
    if (args) {
        objectAt(*args, argsAt, "arguments {\"n\": \"2\"}");
        if (prefab.params.empty()) fail(argsAt, "prefab " + inQuotes(name) + " takes no arguments");
    }
    if (prefab.params.empty()) return *prefab.objects;
    std::map<std::string, std::string> values = prefab.params;
    if (args)
        for (auto& [param, value] : args->items()) {
            if (!values.count(param)) {
                std::string known;
                for (auto& [p, _] : prefab.params) known += (known.empty() ? "" : ", ") + inQuotes(p);
                fail(argsAt.field(param), "prefab " + inQuotes(name) + " has no parameter " + inQuotes(param) +
                                              " (it has " + known + ")");
            }
            values[param] = toString(value, argsAt.field(param));
        }
    expanded_.push_back(*prefab.objects);
    substitute(expanded_.back(), values);
    return expanded_.back();
}

void Loader::addComponents(GameObject& obj, const json& list, const Place& at, const Scope& scope) {
    const Place components = at.field("components");
    if (!list.is_array()) fail(components, "expected an array of components" + gotten(list));
    for (std::size_t i = 0; i < list.size(); ++i) component(obj, list[i], components[i], scope);
}

void Loader::component(GameObject& obj, const json& rec, const Place& at, const Scope& scope) {
    objectAt(rec, at, "a component {\"type\": \"Name\", ...fields}");
    const auto it = rec.find("type");
    if (it == rec.end()) fail(at, "a component needs a \"type\"");
    const std::string& type = toString(*it, at.field("type"));
    auto made = Registry::make(type);
    if (!made) fail(at.field("type"), "unknown component type " + inQuotes(type));
    Component* c = obj.addComponent(std::move(made));
    fill(*c, rec, at, scope);
}

void Loader::fill(Component& c, const json& rec, const Place& at, const Scope& scope) {
    const std::size_t from = keys_.size();
    for (auto it = rec.begin(); it != rec.end(); ++it) keys_.push_back({it.key(), &*it, sketchOf(it.key())});
    Filler f(*this, c, at, scope, keys_, from);
    c.reflect(f);
    for (std::size_t i = from; i < keys_.size(); ++i) {
        const RecordKey& k = keys_[i];
        if (k.taken || k.name == "type") continue;
        if (k.name == "enabled") {
            c.setEnabled(toBool(*k.value, at.field("enabled")));
            continue;
        }
        MethodNamed method(k.name);
        c.reflect(method);
        if (method.found) fail(at.key(k.name), inQuotes(k.name) + " is a method of " + c.typeName() + ", not a field");
        fail(at.key(k.name), "unknown field " + inQuotes(k.name) + " on " + c.typeName());
    }
    keys_.resize(from);
}

// ---- the file

void Loader::readPrefabs(const json& prefabs, const Place& at, const std::string& file) {
    objectAt(prefabs, at, "prefabs {\"name\": {\"objects\": [...]}}");
    for (auto& [name, def] : prefabs.items()) {
        const Place pat = at.key(name);
        objectAt(def, pat, "a prefab {\"objects\": [...]}");
        const auto [params, objects] = keysOf(def, pat, {"params", "objects"}, "a prefab");
        if (!objects || !objects->is_array() || objects->empty())
            fail(pat.field("objects"), "a prefab needs a non-empty \"objects\" array, its root first");
        if (auto old = prefabs_.find(name); old != prefabs_.end())
            fail(pat, "prefab " + inQuotes(name) + " is defined twice (also in " +
                          (old->second.file.empty() ? std::string("the scene file") : old->second.file) + ")");
        Prefab prefab{objects, file, pat.str(), false, {}};
        if (params) {
            objectAt(*params, pat.field("params"), "parameters with their defaults {\"n\": \"1\"}");
            for (auto& [param, fallback] : params->items())
                prefab.params[param] = toString(fallback, pat.field("params").field(param));
        }
        prefabs_.emplace(name, std::move(prefab));
    }
}

void Loader::readInclude(const json& list) {
    if (!list.is_array()) fail("include", "expected a list of files, e.g. [\"prefabs/customers.json\"]" + gotten(list));
    includes_.reserve(list.size());  // prefabs point into these documents: no reallocation
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "include[" + std::to_string(i) + "]";
        const std::string rel = toString(list[i], at);
        std::optional<json> ahead = readAhead().take(scenesDir_ / rel);
        std::string text;
        if (!ahead && !readText(scenesDir_ / rel, text))
            fail(at, "can't read " + inQuotes((scenesDir_ / rel).string()));
        blame(rel, [&] {
            includes_.push_back(ahead ? std::move(*ahead) : parse(text));
            const json& doc = objectAt(includes_.back(), "", "a JSON object {\"prefabs\": {...}}");
            const auto [prefabs] = keysOf(doc, "", {"prefabs"}, "an included file (it holds only \"prefabs\")");
            if (prefabs) readPrefabs(*prefabs, "prefabs", rel);
        });
    }
}

void Loader::resolveAll() {
    for (Component* c : pendingOrder_) {
        auto& forComp = pending_[c];
        Resolver r(*this, forComp);
        c->reflect(r);
        ComponentRefCheck check(forComp);
        c->reflect(check);
    }
}

Roots Loader::load(const json& doc, std::string* sceneName) {
    objectAt(doc, "", "a JSON object {\"scene\": ..., \"objects\": [...]}");
    if (doc.contains("settings"))
        fail("settings", "a scene has no \"settings\": give the values to the behaviour that uses them, as fields");
    const auto [scene, include, prefabs, objects, next, images] =
        keysOf(doc, "", {"scene", "include", "prefabs", "objects", "next", "images"}, "a scene file");
    if (!scene) fail("", "a scene file needs \"scene\": \"name\"");
    if (next) {
        if (!next->is_array()) fail("next", "expected a list of scene names, e.g. [\"selection\"]" + gotten(*next));
        const Place nextAt("next");
        for (std::size_t i = 0; i < next->size(); ++i) toString((*next)[i], nextAt[i]);
    }
    if (images) {
        if (!images->is_array()) fail("images", "expected a list of images, e.g. [\"ads/banner_0\"]" + gotten(*images));
        const Place imagesAt("images");
        for (std::size_t i = 0; i < images->size(); ++i) toString((*images)[i], imagesAt[i]);
    }
    *sceneName = toString(*scene, "scene");
    if (include) readInclude(*include);
    if (prefabs) readPrefabs(*prefabs, "prefabs", emptyFile_);
    if (!objects) fail("", "a scene file needs \"objects\": [...]");
    if (!objects->is_array()) fail("objects", "expected an array of objects" + gotten(*objects));

    const Scope inScene{nullptr, &emptyFile_, false};
    const Place list("objects");
    for (std::size_t i = 0; i < objects->size(); ++i) object((*objects)[i], list[i], inScene, false);
    // Prefabs no object used are built once too, so their typos don't wait for the first scene that uses them.
    for (auto& [name, prefab] : prefabs_)
        if (!prefab.used) {
            const json rec = {{"prefab", name}};
            instance(rec, prefab.at, Scope{nullptr, &emptyFile_, true}, true);
        }
    resolveAll();
    scratch_.clear();
    return std::move(roots_);
}

// `text` is parsed here unless `parsed` already holds it.
bool run(std::string_view text, Roots& roots, std::string& error, std::string_view fileName,
         const fs::path& scenesDir, const std::string* expectedName, std::optional<json> parsed = std::nullopt) {
    std::string sceneName;
    try {
        Loader loader(scenesDir);
        if (!parsed) parsed = parse(text);
        Roots built = loader.load(*parsed, &sceneName);
        if (expectedName && sceneName != *expectedName)
            fail("scene", "the file says scene " + inQuotes(sceneName) + ", expected " + inQuotes(*expectedName));
        roots = std::move(built);
        std::vector<json> done = loader.takeDocuments();
        done.push_back(std::move(*parsed));
        readAhead().discard(std::move(done));
        return true;
    } catch (const Problem& p) {
        error = std::string(fileName) + ": ";
        if (p.file && !p.file->empty()) error += *p.file + ": ";
        if (!p.at.empty()) error += p.at + ": ";
        error += p.what;
    } catch (const std::exception& e) {
        // Not expected; still bad data must never take the game down.
        error = std::string(fileName) + ": " + e.what();
    }
    return false;
}

bool readFile(const fs::path& file, std::string& text, std::string& error) {
    if (readText(file, text)) return true;
    error = file.string() + ": can't read the file";
    return false;
}

// ---- building ahead: the objects of a scene that may come next, made from its file read ahead in a frame of the
// scene before it, so that its load only installs them. On the engine's thread only: making a button registers it.
struct BuiltScene {
    std::vector<std::pair<fs::path, FileStamp>> files;  // the scene's file and its includes, as built from
    Roots roots;
    bool fresh() const {
        for (const auto& [file, stamp] : files)
            if (stampOf(file) != stamp) return false;
        return true;
    }
};
// By scene file. Never destroyed: objects left in it at exit would reach into registries already gone.
std::map<std::string, BuiltScene>& builtAhead() {
    static auto* built = new std::map<std::string, BuiltScene>;
    return *built;
}
const OnEngineReset resetBuiltAhead{"scene_data.builtAhead", [] { builtAhead().clear(); }};

// The objects built ahead from `file`, once, if none of its files has changed since.
std::optional<Roots> takeBuilt(const fs::path& file) {
    auto it = builtAhead().find(file.string());
    if (it == builtAhead().end()) return std::nullopt;
    BuiltScene b = std::move(it->second);
    builtAhead().erase(it);
    if (!b.fresh()) return std::nullopt;
    return std::move(b.roots);
}

}  // namespace

FileStamp stampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp s{fs::file_size(file, ec), fs::last_write_time(file, ec)};
    return ec ? FileStamp{} : s;
}

bool readJson(const fs::path& file, json& out, std::string& error) {
    std::string text;
    if (!readFile(file, text, error)) return false;
    try {
        out = parse(text);
        return true;
    } catch (const Problem& p) {
        error = file.string() + ": " + (p.at.empty() ? "" : p.at + ": ") + p.what;
    }
    return false;
}

bool loadString(std::string_view json, Roots& roots, std::string& error, std::string_view fileNameForMessages,
                const fs::path& scenesDir) {
    return run(json, roots, error, fileNameForMessages, scenesDir, nullptr);
}

bool loadFile(const fs::path& file, Roots& roots, std::string& error) {
    std::string text;
    return readFile(file, text, error) && run(text, roots, error, file.string(), file.parent_path(), nullptr);
}

namespace {
std::map<std::string, std::string>& variants() {
    static std::map<std::string, std::string> chosen;
    return chosen;
}
std::mutex& variantsMutex() {  // the read-ahead thread asks too
    static std::mutex m;
    return m;
}
const bool variantsReset = [] {
    Engine::get().addResetHook("scene variants", [] {
        std::lock_guard lock(variantsMutex());
        variants().clear();
    });
    return true;
}();
}  // namespace

bool chooseVariant(const std::string& scene, const std::string& variant) {
    for (char c : variant)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    std::lock_guard lock(variantsMutex());
    if (variant.empty()) variants().erase(scene);
    else variants()[scene] = variant;
    return true;
}

std::string chosenVariant(const std::string& scene) {
    std::lock_guard lock(variantsMutex());
    auto it = variants().find(scene);
    return it == variants().end() ? std::string() : it->second;
}

fs::path sceneFile(const fs::path& scenesDir, const std::string& scene) {
    const std::string variant = chosenVariant(scene);
    return scenesDir / (variant.empty() ? scene + ".json" : scene + "_" + variant + ".json");
}

SceneSource fileSource(fs::path scenesDir) {
    return [dir = std::move(scenesDir)](const std::string& name, Roots& roots, std::string& error) {
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos) {
            error = inQuotes(name) + " is not a scene name";
            return false;
        }
        const fs::path file = sceneFile(dir, name);
        if (auto built = takeBuilt(file)) {
            roots = std::move(*built);
            return true;
        }
        if (auto ahead = readAhead().take(file)) return run({}, roots, error, file.string(), dir, &name, std::move(ahead));
        std::string text;
        return readFile(file, text, error) && run(text, roots, error, file.string(), dir, &name);
    };
}

void readAheadScenes(const fs::path& scenesDir, const std::vector<std::string>& scenes, bool wait) {
    std::vector<fs::path> files;
    for (const std::string& name : scenes) files.push_back(sceneFile(scenesDir, name));
    readAhead().start(std::move(files), scenesDir);
    if (wait) readAhead().wait();
}

bool buildAhead(const fs::path& scenesDir, const std::string& scene, const Roots*& built) {
    built = nullptr;
    if (readAhead().reading()) return false;
    const fs::path file = sceneFile(scenesDir, scene);
    auto& cache = builtAhead();
    if (auto it = cache.find(file.string()); it != cache.end()) {
        if (it->second.fresh()) {
            built = &it->second.roots;
            return true;
        }
        cache.erase(it);
    }
    BuiltScene b;
    b.files.emplace_back(file, stampOf(file));
    std::optional<json> doc = readAhead().take(file);
    if (!doc) return true;  // not read ahead, or changed since: its load reads it
    for (const std::string& rel : includesOf(*doc)) b.files.emplace_back(scenesDir / rel, stampOf(scenesDir / rel));
    std::string error;
    if (!run({}, b.roots, error, file.string(), scenesDir, &scene, std::move(doc))) return true;  // its load says why
    built = &(cache[file.string()] = std::move(b)).roots;
    return true;
}

}  // namespace mm::scene_data
