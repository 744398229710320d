// The scenes that may come next, ahead of their loads: their files read and parsed on the job runner while one shows,
#include "platform/scene_data/SceneCache.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/core/Jobs.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessWide.h"
#include "platform/scene_data/Checked.h"
#include "platform/scene_data/SceneData.h"
#include "platform/scene_data/SceneLoader.h"

namespace mm::scene_data {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace checked;

namespace {

// Survives Engine::reset(), as the Registry does: they are wiring, not state.
std::vector<std::pair<std::string, LoadStep>>& loadSteps() {
    static std::vector<std::pair<std::string, LoadStep>> steps;
    return steps;
}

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
    void start(std::vector<fs::path> files, fs::path scenesDir) {
        if (!jobs::threaded()) return;  // a load reads its files as ever, rather than this in a frame
        wait();
        std::vector<std::vector<json>> spent;
        {
            std::lock_guard lock(m_);
            spent.swap(spent_);
        }
        reading_ = true;
        job_.post([this, files = std::move(files), dir = std::move(scenesDir), spent = std::move(spent)]() mutable {
            for (const fs::path& f : files) {
                // A scene's includes come with it.
                std::map<std::string, Entry> parsed;
                if (read(f, parsed))
                    for (const std::string& rel : includesOf(parsed.begin()->second.doc)) read(dir / rel, parsed);
                // The lists of its images, from the same documents, and of its own next scenes', which the frame
                // it comes asks for.
                auto docOf = [&](const fs::path& p) -> const json* {
                    auto it = parsed.find(p.string());
                    return it == parsed.end() ? nullptr : &it->second.doc;
                };
                for (const std::string& n : fileImages(dir, f, docOf).next) fileImages(dir, sceneFile(dir, n));
                std::lock_guard lock(m_);
                for (auto& [file, e] : parsed) docs_[file] = std::move(e);
            }
            reading_ = false;
            spent.clear();  // after the reading, which the next scene may be waiting for
        });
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
    // scene comes; the next read-ahead frees them instead (a scene that comes starts one), unless the
    // documents of several loads wait already.
    void discard(std::vector<json> docs) {
        if (!jobs::threaded()) return;  // freed here, as `docs` goes
        std::lock_guard lock(m_);
        if (spent_.size() >= kMaxSpentLoads) return;
        spent_.push_back(std::move(docs));
    }
    void wait() { job_.wait(); }
    // The files asked for last are still being read.
    bool reading() const { return reading_; }

private:
    struct Entry {
        FileStamp stamp;
        json doc;
    };
    // Parsed as a load would, errors and all, into `out`; a file with a problem is left for the load to report.
    static bool read(const fs::path& f, std::map<std::string, Entry>& out) {
        const FileStamp stamp = stampOf(f);
        std::string text;
        if (!readText(f, text)) return false;
        try {
            out[f.string()] = Entry{stamp, parse(text)};
            return true;
        } catch (...) {
        }
        return false;
    }

    static constexpr std::size_t kMaxSpentLoads = 4;

    std::mutex m_;
    std::map<std::string, Entry> docs_;
    std::vector<std::vector<json>> spent_;  // for the next read-ahead to free, a load's documents each
    std::atomic<bool> reading_{false};
    jobs::Group job_;  // last: waited for before the rest goes
};

ReadAhead& readAhead() {
    static ReadAhead r;
    return r;
}
const OnEngineReset resetReadAhead{"scene_data.readAhead", [] { readAhead().clear(); }};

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

// What the loads from files take from the read-ahead, and give back to it to free.
const Ahead& cached() {
    static const Ahead ahead{[](const fs::path& file) { return readAhead().take(file); },
                             [](std::vector<json> docs) { readAhead().discard(std::move(docs)); }};
    return ahead;
}

}  // namespace

FileStamp stampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp s{fs::file_size(file, ec), fs::last_write_time(file, ec)};
    return ec ? FileStamp{} : s;
}

SceneSource fileSource(fs::path scenesDir) {
    return [dir = std::move(scenesDir)](const std::string& name, Roots& roots, std::string& error) {
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos) {
            error = inQuotes(name) + " is not a scene name";
            return false;
        }
        const fs::path file = sceneFile(dir, name);
        bool loaded = false;
        if (auto built = takeBuilt(file)) {
            roots = std::move(*built);
            loaded = true;
        } else if (auto ahead = readAhead().take(file)) {
            loaded = loadDocument({}, roots, error, file.string(), dir, &name, std::move(ahead), &cached());
        } else {
            std::string text;
            loaded = readFile(file, text, error) &&
                     loadDocument(text, roots, error, file.string(), dir, &name, std::nullopt, &cached());
        }
        // At the load, not when built ahead: what the steps set holds at the moment the scene is shown.
        if (loaded)
            for (const auto& [stepName, step] : loadSteps()) step(dir, roots);
        return loaded;
    };
}

void addLoadStep(const std::string& name, LoadStep step) {
    auto& steps = loadSteps();
    auto it = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.first == name; });
    if (it != steps.end()) it->second = std::move(step);
    else steps.emplace_back(name, std::move(step));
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
    if (!loadDocument({}, b.roots, error, file.string(), scenesDir, &scene, std::move(doc), &cached()))
        return true;  // its load says why
    built = &(cache[file.string()] = std::move(b)).roots;
    return true;
}

}  // namespace mm::scene_data
