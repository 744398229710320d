// The scene images of documents parsed already, as the read-ahead job has them.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

// A file's document as the caller parsed it; nullptr when it couldn't.
using DocumentOf = std::function<const nlohmann::json*(const std::filesystem::path&)>;
// fileImages from documents parsed already, as the read-ahead has them.
SceneImages fileImages(const std::filesystem::path& scenesDir, const std::filesystem::path& file,
                       const DocumentOf& parsed);

}  // namespace mm::scene_data
