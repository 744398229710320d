// What the frame loop needs of a backend: the device services, events in, pictures out.
#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Platform.h"

namespace mm {

class Engine;
class Input;

class Backend {
public:
    virtual ~Backend() = default;
    virtual Platform& platform() = 0;
    // Moves the device's pending events into the engine's input (pointer, back key) and handles the rest.
    virtual void pollEvents(Input& input) = 0;
    // Draws the loaded scene as the player sees it and shows it.
    virtual void present(Engine& engine) = 0;
    // Writes a PNG of exactly what present() last showed; false with a message when it can't.
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Seconds on a monotonic clock, for pacing real-time frames.
    virtual double seconds() = 0;
};

}  // namespace mm
