#include "platform/scene_data/SceneCache.h"
#include "platform/scene_data/SceneData.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/ProcessWide.h"

namespace mm::scene_data {

namespace {
using Args = std::map<std::string, std::string>;

// Every string of a document, and every set of prefab arguments (instances' "args", prefabs' default "params").
// A walk with its own stack: the parse bounds the nesting, and this keeps no call per level anyway.
void collect(const nlohmann::json& doc, std::set<std::string>& out, std::vector<Args>& args) {
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
        const nlohmann::json& v = *todo.back();
        todo.pop_back();
        if (v.is_string()) {
            out.insert(v.get<std::string>());
            continue;
        }
        if (v.is_object())
            for (const char* key : {"args", "params"})
                if (auto it = v.find(key); it != v.end() && it->is_object()) {
                    Args a;
                    for (auto& [k, value] : it->items())
                        if (value.is_string()) a[k] = value.get<std::string>();
                    args.push_back(std::move(a));
                }
        if (v.is_array() || v.is_object())
            for (const auto& item : v) todo.push_back(&item);
    }
}

// A prefab's "customers/c{n}_idle" is an image only with an instance's arguments in place.
std::string substituted(std::string s, const Args& args) {
    for (const auto& [param, value] : args) {
        const std::string mark = "{" + param + "}";
        // The search goes on after the inserted value, so a value holding its own mark can't loop
        // forever. With n = "2", "customers/c{n}_idle" becomes "customers/c2_idle".
        for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + value.size()))
            s.replace(at, mark.size(), value);
    }
    return s;
}

std::mutex& slotsMutex() {  // the read-ahead job fills names too
    static std::mutex m;
    return m;
}
Args& slots() {
    static Args s;
    return s;
}
Args slotsNow() {
    std::lock_guard lock(slotsMutex());
    return slots();
}

// By the loader's own rules and limits: a file it would refuse names nothing.
std::optional<nlohmann::json> read(const std::filesystem::path& file) {
    nlohmann::json doc;
    std::string error;
    if (!readJson(file, doc, error)) return std::nullopt;
    return doc;
}
}  // namespace

namespace {
// The documents come from `given` when there is one, else are read here.
SceneImages readImages(const std::filesystem::path& scenesDir, const std::filesystem::path& file,
                       std::vector<std::filesystem::path>& read_, const DocumentOf& given) {
    std::deque<nlohmann::json> owned;
    auto docOf = [&](const std::filesystem::path& f) -> const nlohmann::json* {
        if (given) return given(f);
        auto doc = read(f);
        return doc ? &owned.emplace_back(std::move(*doc)) : nullptr;
    };
    SceneImages out;
    read_.push_back(file);
    const nlohmann::json* doc = docOf(file);
    if (!doc || !doc->is_object()) return out;
    std::set<std::string> strings;
    std::vector<Args> args;
    collect(*doc, strings, args);
    if (auto inc = doc->find("include"); inc != doc->end() && inc->is_array())
        for (const auto& f : *inc)
            if (f.is_string()) {
                read_.push_back(scenesDir / f.get<std::string>());
                if (const nlohmann::json* included = docOf(read_.back())) collect(*included, strings, args);
            }
    const Args filled = slotsNow();
    for (const std::string& s : std::set<std::string>(strings))
        if (s.find('{') != std::string::npos) {
            const std::string slotted = substituted(s, filled);
            strings.insert(slotted);
            for (const Args& a : args) strings.insert(substituted(slotted, a));
        }
    if (auto next = doc->find("next"); next != doc->end() && next->is_array())
        for (const auto& n : *next)
            if (n.is_string()) out.next.push_back(n.get<std::string>());
    for (const std::string& s : strings)
        if (!s.empty() && s.size() < 200 && fileExists(Assets::imagePath(s))) out.images.push_back(s);
    return out;
}

// Lists already made, while the files they came from are as they were: a scene coming asks for its own and
// its next scenes' on the frame it comes, and the next scenes' were made by the read-ahead job.
class ImagesCache {
public:
    SceneImages get(const std::filesystem::path& scenesDir, const std::filesystem::path& file,
                    const DocumentOf& given = {}) {
        // A list names the images of the slots as they were filled when it was made.
        std::string key = (Assets::root() / file).string();
        for (const auto& [slot, value] : slotsNow()) key += "|" + slot + "=" + value;
        {
            std::lock_guard lock(m_);
            if (auto it = lists_.find(key); it != lists_.end() && it->second.stamps == stampsOf(it->second.files))
                return it->second.images;
        }
        Entry e;
        e.images = readImages(scenesDir, file, e.files, given);
        e.stamps = stampsOf(e.files);
        std::lock_guard lock(m_);
        return (lists_[key] = std::move(e)).images;
    }
    void clear() {
        std::lock_guard lock(m_);
        lists_.clear();
    }

private:
    static std::vector<FileStamp> stampsOf(const std::vector<std::filesystem::path>& files) {
        std::vector<FileStamp> out;
        for (const auto& f : files) out.push_back(stampOf(f));
        return out;
    }
    struct Entry {
        SceneImages images;
        std::vector<std::filesystem::path> files;
        std::vector<FileStamp> stamps;
    };
    std::mutex m_;
    std::map<std::string, Entry> lists_;
};

ImagesCache& cache() {
    static ImagesCache c;
    return c;
}
const OnEngineReset resetImagesCache{"scene_data.sceneImages", [] { cache().clear(); }};
}  // namespace

void setNameSlot(const std::string& slot, const std::string& value) {
    std::lock_guard lock(slotsMutex());
    slots()[slot] = value;
}

std::string fillNameSlots(std::string name) {
    if (name.find('{') == std::string::npos) return name;
    return substituted(std::move(name), slotsNow());
}

SceneImages sceneImages(const std::filesystem::path& scenesDir, const std::string& scene) {
    // sceneFile applies the chosen variant, so each variant's file has its own cache entry.
    return cache().get(scenesDir, sceneFile(scenesDir, scene));
}

SceneImages fileImages(const std::filesystem::path& scenesDir, const std::filesystem::path& file) {
    return cache().get(scenesDir, file);
}

SceneImages fileImages(const std::filesystem::path& scenesDir, const std::filesystem::path& file,
                       const DocumentOf& parsed) {
    return cache().get(scenesDir, file, parsed);
}

}  // namespace mm::scene_data
