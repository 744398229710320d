// One frame of the engine drawn by the window's code offscreen, read back as a picture.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"

namespace mm {

// Steps one frame, draws it and reads it back; nullopt (and a failed expectation) when it can't.
inline std::optional<sdl::Picture> drawnFrame(app::HeadlessBackend& backend) {
    Engine::get().step(1.f / 60);
    backend.present(Engine::get());
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto file = std::filesystem::path(::testing::TempDir()) / (std::string(test->name()) + ".png");
    std::string error;
    EXPECT_TRUE(backend.screenshot(file, error)) << error;
    auto pic = sdl::loadPicture(file, error);
    EXPECT_TRUE(pic) << error;
    return pic;
}

}  // namespace mm
