// Building a scene from its document, for the caches that hand the loader documents parsed ahead.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

// What the caches give a load: the documents of files parsed ahead (nullopt for one that wasn't, or has changed
// since), and where the documents the load is done with go. Without it a load reads every file itself and frees
// what it read.
struct Ahead {
    std::function<std::optional<nlohmann::json>(const std::filesystem::path&)> take;
    std::function<void(std::vector<nlohmann::json>)> discard;
};

// As loadString, from `parsed` when it holds the document, else from `text`; `expectedName`, when given, is the
// name the file must say.
bool loadDocument(std::string_view text, Roots& roots, std::string& error, std::string_view fileName,
                  const std::filesystem::path& scenesDir, const std::string* expectedName,
                  std::optional<nlohmann::json> parsed = std::nullopt, const Ahead* ahead = nullptr);
// The file's text, or false with "<file>: can't read the file".
bool readFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace mm::scene_data
