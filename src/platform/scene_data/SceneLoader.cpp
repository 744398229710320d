// Scene file loading. Everything is built into a detached tree; the first problem stops the load with one
// message, so the engine keeps the scene it has. Internally a problem is a thrown Problem, caught at the top.
#include "platform/scene_data/SceneLoader.h"

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Registry.h"
#include "platform/scene_data/Loader.h"

namespace mm::scene_data {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace checked;
using namespace loading;

namespace loading {

// ---- objects

void Loader::attach(std::shared_ptr<GameObject> obj, GameObject* parent, const Place& at) {
    const auto& siblings = parent ? parent->children() : roots_;
    // Names by parent, not a scan of the siblings per object, which made a big scene's load quadratic. Nothing
    // made during a load is freed before it ends, so a parent's address stays its own.
    auto& names = childNames_[parent];
    // Sizes differ when children were added or removed without this function, and then the set is
    // made anew from the siblings. Only the counts are compared, so a rename after attaching would
    // go unnoticed; instance() renames its root before attaching it.
    if (names.size() != siblings.size()) {
        names.clear();
        for (auto& s : siblings) names.insert(s->name());
    }
    if (!names.insert(obj->name()).second)
        fail(at, "a second object named " + inQuotes(obj->name()) + " under " +
                     (parent ? inQuotes(parent->path()) : std::string("the scene's top")) +
                     ": paths to it would be ambiguous");
    if (parent) obj->setParent(parent, false);
    else roots_.push_back(std::move(obj));
}

// Gives the object a record goes under. Without a "parent" that is the scope's base: the new root
// for a prefab's inner records, or null, the scene's top, outside a prefab.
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

// Only the keys a record gives are applied. instance() relies on this: it runs this a second time
// on a finished prefab root, which keeps its own value for each key the instance leaves out.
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
namespace {
std::string nameOf(const json* name, const Place& at) {
    if (!name) fail(at, "an object needs a \"name\"");
    std::string n = toString(*name, at.field("name"));
    // Names are the steps of slash-separated paths, so "a/b" could not be found again. "a.b" and
    // "a@b" pass; only a lone dot and a leading @ are refused. The empty test comes first because
    // front() needs a character.
    if (n.empty() || n == "." || n.find('/') != std::string::npos || n.front() == '@')
        fail(at.field("name"), "a name is not empty, \".\", and has no \"/\" or leading \"@\"" + gotten(*name));
    return n;
}
}  // namespace

// Builds one record and returns a plain pointer. The object is owned by its parent, by roots_, or,
// for a prefab's root, by scratch_ until instance() takes it from there.
GameObject* Loader::object(const json& rec, const Place& at, const Scope& scope, bool prefabRoot) {
    objectAt(rec, at, "an object record");
    if (rec.contains("prefab")) {
        if (prefabRoot) fail(at.field("prefab"), "a prefab's first object can't itself be a prefab instance");
        return instance(rec, at, scope);
    }
    // The bindings match the key list by position, so a key added to one must go in the same place
    // in the other. A key the record lacks comes as null.
    const auto [name, parent, active, position, rotation, scale, components] =
        keysOf(rec, at, {"name", "parent", "active", "position", "rotation", "scale", "components"}, "an object");
    // Counted before the object is made, so exactly kMaxObjects pass. Objects from prefabs count
    // as well, and so do the trial builds of unused prefabs at the end of load().
    if (++built_ > kMaxObjects) fail(at, "more than " + withCommas(kMaxObjects) + " objects in one scene, the limit");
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

// Builds the prefab's own records first and then lays the instance record over the result: name,
// placement, overrides, extra components. Attaching comes last. With keepDetached the root goes to
// scratch_ instead and "parent" is not looked up.
GameObject* Loader::instance(const json& rec, const Place& at, const Scope& scope, bool keepDetached) {
    const auto [prefabName, args, newName, parent, active, position, rotation, scale, overrides, components] = keysOf(
        rec, at,
        {"prefab", "args", "name", "parent", "active", "position", "rotation", "scale", "override", "components"},
        "a prefab instance");
    const std::string name = toString(*prefabName, at.field("prefab"));
    auto pit = prefabs_.find(name);
    if (pit == prefabs_.end()) fail(at.field("prefab"), "unknown prefab " + inQuotes(name));
    // instantiating_ is the chain of prefabs now being built. If a holds b and b holds a, the
    // chain is a, b when a is asked for again, and the load stops here instead of recursing
    // without end.
    for (auto& n : instantiating_)
        if (n == name) fail(at.field("prefab"), "prefab " + inQuotes(name) + " contains itself");
    Prefab& prefab = pit->second;
    // A trial build does not mark what it contains, so a prefab reached only through unused ones
    // still gets its own trial in load().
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
        // object() has just pushed the root, and no nested instance has started yet, so it is the
        // last entry. held then keeps it alive until it is attached.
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
            // The last slash parts the path from the type: "Body/Icon/Sprite" is the Sprite on
            // Body/Icon, and a plain "Sprite" is on the root.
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
                fail(oat, "no " + keyText(type) + " on " +
                              (target == root ? "the root" : inQuotes(key.substr(0, slash))) + " of prefab " +
                              inQuotes(name));
            objectAt(fields, oat, "the fields to override");
            if (fields.contains("type"))
                fail(oat.field("type"), "an override names its type in its key, not in \"type\"");
            fill(*comp, fields, oat, scope);
        }
    }
    // After the overrides, so those can't match a component that this same record adds.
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
            // The search goes on behind the inserted text, so a value holding its own mark, n =
            // "{n}", does not loop for ever. Parameters go in name order: with a = "{b}" and b =
            // "2", "{a}" becomes "{b}" and then "2".
            for (auto pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos + value.size()))
                text.replace(pos, mark.size(), value);
        }
        // The result stays a string, even when it reads like a number: "{n}" with n = "2" gives
        // "2".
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
                fail(argsAt.field(param),
                     "prefab " + inQuotes(name) + " has no parameter " + inQuotes(param) + " (it has " + known + ")");
            }
            values[param] = toString(value, argsAt.field(param));
        }
    // Each instance gets a copy of its own, since its text differs. References to earlier copies
    // are still in use while nested instances add more here, so expanded_ must be a container
    // whose push_back leaves its elements in place.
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
    // The object takes ownership, and the plain pointer is for filling the fields. The whole
    // record is passed on, "type" included, unlike an override's, where that key is refused.
    Component* c = obj.addComponent(std::move(made));
    fill(*c, rec, at, scope);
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
        // prefabs_ is shared by all files of the load, so a name may be used once over the
        // includes and the scene. The scene's own prefabs are read last, with an empty file name
        // that the message spells out.
        if (auto old = prefabs_.find(name); old != prefabs_.end())
            fail(pat, "prefab " + inQuotes(name) + " is defined twice (also in " +
                          (old->second.file.empty() ? std::string("the scene file") : old->second.file) + ")");
        // objects is a pointer into the parsed document, so that document has to outlive the
        // building.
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
        std::optional<json> ahead = ahead_ ? ahead_->take(scenesDir_ / rel) : std::nullopt;
        std::string text;
        if (!ahead && !readText(scenesDir_ / rel, text))
            fail(at, "can't read " + inQuotes((scenesDir_ / rel).string()));
        blame(rel, [&] {
            includes_.push_back(ahead ? std::move(*ahead) : parse(text));
            const json& doc = objectAt(includes_.back(), "", "a JSON object {\"prefabs\": {...}}");
            // "include" is not among the allowed keys, so included files can't include others.
            const auto [prefabs] = keysOf(doc, "", {"prefabs"}, "an included file (it holds only \"prefabs\")");
            if (prefabs) readPrefabs(*prefabs, "prefabs", rel);
        });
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
        // Only the types are checked; nothing is built from "next" or "images".
        for (std::size_t i = 0; i < next->size(); ++i) toString((*next)[i], nextAt[i]);
    }
    if (images) {
        if (!images->is_array()) fail("images", "expected a list of images, e.g. [\"ads/banner_0\"]" + gotten(*images));
        const Place imagesAt("images");
        for (std::size_t i = 0; i < images->size(); ++i) toString((*images)[i], imagesAt[i]);
    }
    *sceneName = toString(*scene, "scene");
    // All prefabs are known before the first object is built, so a prefab may use one defined
    // later or in another file.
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
            // No arguments are given, so the parameters take their defaults.
            const json rec = {{"prefab", name}};
            instance(rec, prefab.at, Scope{nullptr, &emptyFile_, true}, true);
        }
    // Runs when every object exists, and before scratch_ lets go of the trial builds.
    resolveAll();
    scratch_.clear();
    return std::move(roots_);
}

}  // namespace loading

bool loadDocument(std::string_view text, Roots& roots, std::string& error, std::string_view fileName,
                  const fs::path& scenesDir, const std::string* expectedName, std::optional<json> parsed,
                  const Ahead* ahead) {
    std::string sceneName;
    try {
        Loader loader(scenesDir, ahead);
        // parsed stays in this function because the loader's prefabs point into it while it
        // builds.
        if (!parsed) parsed = parse(text);
        Roots built = loader.load(*parsed, &sceneName);
        if (expectedName && sceneName != *expectedName)
            fail("scene", "the file says scene " + inQuotes(sceneName) + ", expected " + inQuotes(*expectedName));
        // The caller's roots change only here, after the last check, so a failed load leaves them
        // as they were.
        roots = std::move(built);
        // Only a load that succeeded hands its documents on; after a failure they are freed here.
        // The scene's own document joins those the loader held.
        if (ahead) {
            std::vector<json> done = loader.takeDocuments();
            done.push_back(std::move(*parsed));
            ahead->discard(std::move(done));
        }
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

bool loadString(std::string_view json, Roots& roots, std::string& error, std::string_view fileNameForMessages,
                const fs::path& scenesDir) {
    return loadDocument(json, roots, error, fileNameForMessages, scenesDir, nullptr);
}

bool loadFile(const fs::path& file, Roots& roots, std::string& error) {
    std::string text;
    // The file's own folder serves as scenesDir, so includes are found relative to it. The &&
    // leaves readFile's error in place when the text can't be read.
    return readFile(file, text, error) && loadDocument(text, roots, error, file.string(), file.parent_path(), nullptr);
}

}  // namespace mm::scene_data
