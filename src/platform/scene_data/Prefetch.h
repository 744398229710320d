// The scenes that may come next, made ready while one shows, so that a scene's coming costs only installing its
// objects. The sequence, for every scene that comes (the first one included):
//
//   1. it loads: the objects built ahead for it are taken if none of its files changed since (fileSource), else
//      its file is read, parsed and built as ever
//   2. its first two frames: nothing more, as its first has the most to do
//   3. its third frame, the want list: its images and those of its "next" scenes go to the backend, which
//      decodes them on the job runner and frees every other; the next scenes' files are read and parsed ahead,
//      a job on the runner
//   4. each frame after: once those files are read, the next scenes are built from them, and what their first
//      frames draw (their labels' glyphs) is made ready where the backend draws; a frame at a time, until done
//
// Before the first scene loads its own images are wanted at once, so they decode while the game starts up.
//
// Lifetimes:
//   | what                        | made                         | gone                                        |
//   |-----------------------------|------------------------------|---------------------------------------------|
//   | a scene's image list        | first asked for (step 3, or  | one of its files changes; Engine::reset()   |
//   |                             | the read-ahead job)          |                                             |
//   | a file read ahead           | the read-ahead job (step 3)  | taken by a load or a build ahead; the next  |
//   |                             |                              | read-ahead; Engine::reset()                 |
//   | a scene built ahead         | step 4                       | taken by its load; one of its files         |
//   |                             |                              | changes; Engine::reset()                    |
//   | a decoded image             | step 3, on the job runner    | the next want list that leaves it out       |
//   | the documents a load is     | the load                     | freed by the next read-ahead job, off the   |
//   | done with                   |                              | frame                                       |
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mm {
class Backend;
class Engine;
}  // namespace mm

namespace mm::scene_data {

class Prefetch {
public:
    // What is done at each step, apart so that the timing can be watched on its own.
    struct Steps {
        std::function<void(const std::string& scene)> first;    // before the first scene loads
        std::function<void(const std::string& scene)> want;     // step 3
        std::function<bool(const std::string& scene)> prepare;  // step 4: true once all is done
    };
    // The steps for the scenes in scenesDir, drawn by `backend`.
    Prefetch(Backend& backend, const std::filesystem::path& scenesDir);
    explicit Prefetch(Steps steps);

    // Whether the files of the scenes to come are all there: until then, no want list (step 3, and so step 4).
    // A web page's come after its first frame. Unset: they are always there.
    void waitFor(std::function<bool()> filesReady) { filesReady_ = std::move(filesReady); }

    void beforeFirst(const std::string& scene);
    // Once a frame, after the engine's step; `frame` counts the frames run before this one.
    void afterStep(Engine& engine, long frame);

private:
    Steps steps_;
    std::function<bool()> filesReady_;
    unsigned scenesSeen_ = ~0u;   // Engine::scenesLoaded() when the last scene came
    std::optional<long> wantAt_;  // the frame from which its want list is due
    bool preparing_ = false;      // step 4 is owed for the scene shown
};

}  // namespace mm::scene_data
