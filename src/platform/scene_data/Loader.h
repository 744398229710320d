// The loader's own parts, shared by the file that builds the objects and the one that fills their fields.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MethodBinding.h"
#include "platform/scene_data/Checked.h"
#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {
struct Ahead;  // SceneLoader.h
}

namespace mm::scene_data::loading {

namespace fs = std::filesystem;
using namespace checked;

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

inline std::uint64_t sketchOf(std::string_view name) {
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
    Loader(fs::path scenesDir, const Ahead* ahead) : scenesDir_(std::move(scenesDir)), ahead_(ahead) {}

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
    const Ahead* ahead_;          // nullptr: no caches, every file read here
    std::vector<json> includes_;  // kept alive: prefabs and pending values point into them
    std::deque<json> expanded_;   // prefab records with their arguments put in; pending values point in too
    std::map<std::string, Prefab> prefabs_;
    std::vector<std::string> instantiating_;  // prefab names, to refuse a prefab inside itself
    Roots roots_;
    // attach's, by parent (nullptr: the roots); the names are the objects' own, which stay put during a load
    std::unordered_map<const GameObject*, std::unordered_set<std::string_view>> childNames_;
    Roots scratch_;  // check builds of unused prefabs, dropped after the references are checked
    std::vector<Component*> pendingOrder_;
    std::unordered_map<Component*, std::map<std::string, Pending, std::less<>>> pending_;
    std::string emptyFile_;
    std::size_t built_ = 0;        // objects made so far, against kMaxObjects
    std::vector<RecordKey> keys_;  // fill's: the keys of the record it reads (kept for its buffer)
};

}  // namespace mm::scene_data::loading
