// Scene files: JSON in, a detached tree of objects out; and the state dump back to JSON.
// The format is described in docs/scene-format.md. The loader knows no component type: it makes components
// through the Registry and fills their fields through Reflect, so new components need nothing here.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace mm::scene_data {

using Roots = std::vector<std::shared_ptr<GameObject>>;

// A file as it was when read, to tell whether it has changed since: its size and last write (zeros when it
// can't be looked at).
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const std::filesystem::path& file);

// Builds the scene's root objects, not yet in the engine: no Awake has run. On failure `roots` is left as it
// was and `error` holds one line: "<file>: <place in the file>: <problem>".
// Includes are read relative to scenesDir.
bool loadString(std::string_view json, Roots& roots, std::string& error, std::string_view fileNameForMessages = "scene",
                const std::filesystem::path& scenesDir = {});
// Includes are read relative to the file's folder (the scenes folder).
bool loadFile(const std::filesystem::path& file, Roots& roots, std::string& error);

// Reads another JSON data file by the scene files' rules: duplicate keys refused, the same limits on size and
// nesting, and one message "<file>: <place>: <problem>" on failure.
bool readJson(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// For Engine::setSceneSource: scene "name" is <scenesDir>/<name>.json, and its "scene" must say "name".
// With a variant chosen for the name, the file is <scenesDir>/<name>_<variant>.json instead; its "scene" still
// says "name", so Engine::sceneName() and everything that loads the scene by name are the same for both.
SceneSource fileSource(std::filesystem::path scenesDir);
// What every scene loaded by a fileSource gets before it is shown, from the modules this one knows nothing of:
// added by whoever puts the engine's modules together (registerBuiltInComponents: labels take their words from
// the language tables). One step a name; adding a name again replaces its step. Kept for the process.
using LoadStep = std::function<void(const std::filesystem::path& scenesDir, Roots& roots)>;
void addLoadStep(const std::string& name, LoadStep step);
// The file a load of `scene` reads: the chosen variant's, or <scenesDir>/<scene>.json.
std::filesystem::path sceneFile(const std::filesystem::path& scenesDir, const std::string& scene);
// Starts reading and parsing these scenes' files (and their includes) on the job runner, so that a later load of one
// from scenesDir only builds its objects. A file changed since, or never read, is read by the load as ever.
// `wait`: returns once they are read.
void readAheadScenes(const std::filesystem::path& scenesDir, const std::vector<std::string>& scenes, bool wait = false);
// Builds a scene's objects ahead from its file read ahead, so that its load only installs them. False while the
// files are still being read; then true, with the objects (kept for the load, which takes them if no file has
// changed since), or nullptr when there is nothing to build ahead: the file wasn't read ahead, or has a problem,
// which its load reports. On the engine's thread. Engine::reset() forgets them.
bool buildAhead(const std::filesystem::path& scenesDir, const std::string& scene, const Roots*& built);

// ---- variants: one scene name, one of several files, picked by the game before the scene loads
// False (and nothing changes) when variant is not a plain word (letters, digits, '_', '-'); "" goes back to
// the plain file. Engine::reset() forgets every choice.
bool chooseVariant(const std::string& scene, const std::string& variant);
// "" when none was chosen.
std::string chosenVariant(const std::string& scene);

// ---- name slots: a "{slot}" in a scene's image names that the game fills, e.g. the money's art
// "counter/{currency}/5". The image lists below fill them; the game fills the names it reads with fillNameSlots.
// Safe on any thread. The game's owner of a slot gives it its fresh value at Engine::reset().
void setNameSlot(const std::string& slot, const std::string& value);
// name with each "{slot}" set so far filled; other braces stay.
std::string fillNameSlots(std::string name);

// What a scene file names without loading it: every string in it (and in its includes) that is the name of an
// image under Assets, whoever reads it (sprites, images, particles, behaviour fields), and its "next" scenes,
// those that may follow it. The file is the chosen variant's, as for loading. Empty when it can't be read.
struct SceneImages {
    std::vector<std::string> images;
    std::vector<std::string> next;
};
// Kept once made, while the files are unchanged; safe on any thread.
SceneImages sceneImages(const std::filesystem::path& scenesDir, const std::string& scene);
// The same for a scene file already chosen (sceneFile), as the read-ahead job has it.
SceneImages fileImages(const std::filesystem::path& scenesDir, const std::filesystem::path& file);

// The loaded objects as JSON, for the command line's state dumps and for tests.
nlohmann::json dump(Engine& engine);

}  // namespace mm::scene_data
