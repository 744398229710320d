#include "platform/scene_data/SceneData.h"

#include <fstream>
#include <set>
#include <system_error>

#include "platform/core/Assets.h"

namespace mm::scene_data {

namespace {
void collect(const nlohmann::json& v, std::set<std::string>& out) {
    if (v.is_string()) {
        out.insert(v.get<std::string>());
    } else if (v.is_array() || v.is_object()) {
        for (const auto& item : v) collect(item, out);
    }
}

std::optional<nlohmann::json> read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}
}  // namespace

SceneImages sceneImages(const std::filesystem::path& scenesDir, const std::string& scene) {
    SceneImages out;
    const std::string variant = chosenVariant(scene);
    auto doc = read(scenesDir / (variant.empty() ? scene + ".json" : scene + "_" + variant + ".json"));
    if (!doc || !doc->is_object()) return out;
    std::set<std::string> strings;
    collect(*doc, strings);
    if (auto inc = doc->find("include"); inc != doc->end() && inc->is_array())
        for (const auto& f : *inc)
            if (f.is_string())
                if (auto included = read(scenesDir / f.get<std::string>())) collect(*included, strings);
    if (auto next = doc->find("next"); next != doc->end() && next->is_array())
        for (const auto& n : *next)
            if (n.is_string()) out.next.push_back(n.get<std::string>());
    std::error_code ec;
    for (const std::string& s : strings)
        if (!s.empty() && s.size() < 200 && std::filesystem::is_regular_file(Assets::imagePath(s), ec))
            out.images.push_back(s);
    return out;
}

}  // namespace mm::scene_data
