// What the loads of scenes read ahead take: documents parsed by the read-ahead job.
#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm::scene_data {

// The parsed file, once, when it was read ahead and hasn't changed since; nullopt otherwise.
std::optional<nlohmann::json> takeReadAhead(const std::filesystem::path& file);
// The documents a load is done with, freed off the frame that the scene comes in where it can be.
void discardDocuments(std::vector<nlohmann::json> docs);

}  // namespace mm::scene_data
