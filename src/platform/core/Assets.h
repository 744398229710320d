// Where the built runtime assets live, and what the engine needs to know of them without a renderer.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace mm::Assets {

// The folder holding art/, sounds/ and fonts/. Default: "assets" beside the executable, else $MINIMART_ASSETS.
void setRoot(std::filesystem::path root);
const std::filesystem::path& root();
std::filesystem::path imagePath(const std::string& sprite);    // art/<sprite>.png (.webp in the web build)
std::filesystem::path soundPath(const std::string& clip);      // sounds/<clip>.ogg
std::filesystem::path soundPackPath(const std::string& pack);  // sounds/<pack>.pack (platform/core/SoundPack.h)
std::filesystem::path fontPath(const std::string& font);       // fonts/<font>.ttf
// Nominal pixel size (200 px a world unit): from art/nominal_sizes.txt, which the build writes since it renders
// each image at the size it is drawn, else from the PNG header; nullopt (logged once per name) when missing or
// not a PNG.
std::optional<Vec2> imageSize(const std::string& sprite);
void clearCache();

}  // namespace mm::Assets
