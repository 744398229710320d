// What the loads of scenes read ahead take: documents parsed by the read-ahead job.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

// The parsed file, once, when it was read ahead and hasn't changed since; nullopt otherwise.
std::optional<nlohmann::json> takeReadAhead(const std::filesystem::path& file);
// The documents a load is done with, freed off the frame that the scene comes in where it can be.
void discardDocuments(std::vector<nlohmann::json> docs);

// A file's document as the caller parsed it; nullptr when it couldn't.
using DocumentOf = std::function<const nlohmann::json*(const std::filesystem::path&)>;
// fileImages from documents parsed already, as the read-ahead has them.
SceneImages fileImages(const std::filesystem::path& scenesDir, const std::filesystem::path& file,
                       const DocumentOf& parsed);

}  // namespace mm::scene_data
