// Building a scene from its document, for the caches that hand the loader documents parsed ahead.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

// As loadString, from `parsed` when it holds the document, else from `text`; `expectedName`, when given, is the
// name the file must say. The documents the load is done with go to discardDocuments.
bool loadDocument(std::string_view text, Roots& roots, std::string& error, std::string_view fileName,
                  const std::filesystem::path& scenesDir, const std::string* expectedName,
                  std::optional<nlohmann::json> parsed = std::nullopt);
// The file's text, or false with "<file>: can't read the file".
bool readFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace mm::scene_data
