/*
 * Watches the engine's count of loaded scenes and, from each change, times the calls that get the
 * following scenes ready. The timing knows only three replaceable functions; sceneSteps supplies
 * the ones that work on a real backend and scenes folder. afterStep must run every frame, since
 * the wait and the retries advance only there.
 */
#include "platform/scene_data/Prefetch.h"

#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

namespace fs = std::filesystem;

namespace {
// A new scene's want list waits for its third frame: the decoding and reading ahead it starts would take cores
// and memory from its first, which has the most to do.
constexpr long kWantAfterFrames = 2;

// The steps hold the backend by reference, so it must outlive them; the folder is copied.
Prefetch::Steps sceneSteps(Backend& backend, const fs::path& dir) {
    Prefetch::Steps s;
    s.first = [&backend, dir](const std::string& scene) { backend.wantImages(sceneImages(dir, scene).images, false); };
    s.want = [&backend, dir](const std::string& scene) {
        SceneImages shown = sceneImages(dir, scene);
        readAheadScenes(dir, shown.next);
        for (const std::string& next : shown.next) {
            auto more = sceneImages(dir, next).images;
            shown.images.insert(shown.images.end(), more.begin(), more.end());
        }
        // One call carries all the images, because a list frees whatever it leaves out.
        backend.wantImages(shown.images, false);
    };
    s.prepare = [&backend, dir](const std::string& scene) {
        for (const std::string& next : sceneImages(dir, scene).next) {
            const Roots* built = nullptr;
            // The next try starts again from the first scene in the list.
            if (!buildAhead(dir, next, built)) return false;  // still being read
            if (built) backend.prepareToCome(*built);
        }
        return true;
    };
    return s;
}
}  // namespace

Prefetch::Prefetch(Backend& backend, const fs::path& scenesDir) : steps_(sceneSteps(backend, scenesDir)) {}

Prefetch::Prefetch(Steps steps) : steps_(std::move(steps)) {}

void Prefetch::beforeFirst(const std::string& scene) {
    if (steps_.first) steps_.first(scene);
}

void Prefetch::afterStep(Engine& engine, long frame) {
    // The initial ~0u differs from the first real count, so the first scene counts as new too.
    if (engine.scenesLoaded() != scenesSeen_) {
        scenesSeen_ = engine.scenesLoaded();
        wantAt_ = frame + kWantAfterFrames;
        preparing_ = false;
    }
    // Checked before the want list, so preparing starts a frame later: a scene seen at frame 10
    // wants at 12 and prepares from 13.
    if (preparing_ && steps_.prepare(engine.sceneName())) preparing_ = false;
    if (wantAt_ && frame >= *wantAt_ && (!filesReady_ || filesReady_())) {
        wantAt_.reset();
        if (steps_.want) steps_.want(engine.sceneName());
        preparing_ = bool(steps_.prepare);
    }
}

}  // namespace mm::scene_data
