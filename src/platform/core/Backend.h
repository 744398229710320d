// What the frame loop needs of a backend: the device services, events in, pictures out.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Platform.h"

namespace mm {

class Engine;
class GameObject;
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
    // Where the ink of each label present() last showed lies in the label's box (0..1 inside it): what a fit test
    // reads. False with a message where nothing is drawn.
    virtual bool labelInks(std::vector<std::pair<const GameObject*, Rect>>& /*out*/, std::string& error) {
        error = "this backend can't measure its labels";
        return false;
    }
    // Seconds on a monotonic clock, for pacing real-time frames.
    virtual double seconds() = 0;

    // The images wanted soon (the scene shown and those that may follow it): decoded ahead where the backend
    // draws, and any other image freed. `wait`: return only once they are ready to draw.
    virtual void wantImages(const std::vector<std::string>& /*sprites*/, bool /*wait*/) {}
    // Before a first frame: makes ready the images of what the loaded scene shows now, so drawing it doesn't
    // wait for them; the rest of the wanted images follow in the background.
    virtual void prepareToShow(Engine& /*engine*/) {}
    // The objects of a scene that may come next, built ahead and not in the engine yet: what drawing its first
    // frame would make (its labels' glyphs) is made now, where the backend draws.
    virtual void prepareToCome(const std::vector<std::shared_ptr<GameObject>>& /*roots*/) {}
    // Some of the game's files are still on their way until `ready` says so (a page brings most of them after its
    // first frame): a sound whose file isn't there yet waits for it instead of failing.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): kept by the override
    virtual void waitForFiles(std::function<bool()> /*ready*/) {}

    // ---- measuring
    // What the last present() spent drawing and showing the picture (waiting for the display included,
    // keeping to 60 frames a second not), in ms; zero where nothing is drawn.
    struct PresentTimes {
        double drawMs = 0, presentMs = 0;
        double fill = 0;         // screens of pixels drawn
        bool presented = false;  // false: the picture on screen was still the right one, and stayed
    };
    virtual PresentTimes lastPresentTimes() const { return {}; }
    // How long the audio device took to open, in ms; 0 until it has, or where there is none.
    virtual double audioOpenMs() const { return 0; }
    // The figures shown over the game (F3 in a window): whether they are on, and the lines to show next.
    virtual bool overlayShown() const { return false; }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): kept by the override
    virtual void setOverlay(std::vector<std::string> /*lines*/) {}
};

}  // namespace mm
