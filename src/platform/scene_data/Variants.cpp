// Variants: one scene name, one of several files, picked by the game before the scene loads.
#include <cctype>
#include <map>
#include <mutex>

#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

namespace fs = std::filesystem;

namespace {
std::map<std::string, std::string>& variants() {
    static std::map<std::string, std::string> chosen;
    return chosen;
}
std::mutex& variantsMutex() {  // the read-ahead job asks too
    static std::mutex m;
    return m;
}
// Its initializer registers the hook while static objects are set up; the value itself is not
// read.
const bool variantsReset = [] {
    Engine::get().addResetHook("scene variants", [] {
        std::lock_guard lock(variantsMutex());
        variants().clear();
    });
    return true;
}();
}  // namespace

bool chooseVariant(const std::string& scene, const std::string& variant) {
    // The variant becomes part of a file name, so only letters, digits, _ and - pass; a refused
    // one leaves the earlier choice. The cast is there because isalnum is undefined for negative
    // char values.
    for (char c : variant)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    std::lock_guard lock(variantsMutex());
    // An empty variant passes the loop and means the plain file again.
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
    // "shop" with "b2" gives shop_b2.json, without a variant shop.json.
    return scenesDir / (variant.empty() ? scene + ".json" : scene + "_" + variant + ".json");
}

}  // namespace mm::scene_data
