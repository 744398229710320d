// The renderer's images: decoded by jobs on the runner ahead of need (a scene's and those of the scenes that may
// follow it), uploaded to the renderer on the drawing thread a few at a time, and freed when no scene shown or
// coming names them any more.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Jobs.h"
#include "platform/core/Math.h"

namespace mm::sdl {

struct Texture {
    SDL_Texture* texture = nullptr;
    Vec2 size{0, 0};      // pixels
    bool opaque = false;  // every pixel fully covers what is under it: drawn without blending
    SDL_Point at{0, 0};   // where the image starts in `texture`, which lines of text share
    Rect solid;           // a box of it (0..1, v up) that hides what is under it, drawn unfaded; may be empty
};

class TextureCache {
public:
    // `renderer` is borrowed and must outlive this. Its window's pixel format is the one opaque images take.
    // The art is made for a 1080-pixel-high screen: on a smaller output images are decoded smaller to match.
    TextureCache(SDL_Renderer* renderer, const Texture& placeholder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image; decoded here and now when no decoder has got to it. A missing or broken image
    // is the placeholder (said once in the log).
    const Texture& get(const std::string& sprite);
    // These images will be wanted soon, and only these (with what was drawn since the scene came): queued for
    // the decoders; every other image is freed. Returns the textures freed (soon to be destroyed).
    std::vector<SDL_Texture*> want(const std::vector<std::string>& sprites);
    // A scene has come: what the last one drew is no reason to keep an image any more.
    void sceneCame() { usedThisScene_.clear(); }
    // Makes textures of images the decoders have made, until `budgetSeconds` are spent (at least one), after
    // destroying those given up.
    void uploadReady(double budgetSeconds);
    // Destroyed by a later uploadReady: a scene's first frame doesn't pay for freeing the last one's images.
    void destroyLater(SDL_Texture* texture);
    // Waits for the decoders to finish everything queued and makes all of it textures (before a first frame).
    void finishAll();

    // For tuning the art's sizes ($MINIMART_DRAWN_SIZES=FILE): the largest scale each image was drawn at, in
    // output pixels per pixel of its nominal size, written to FILE at the end (merged with what it holds).
    void noteDrawn(const std::string& sprite, Vec2 pixels);

private:
    struct Decoded {
        SDL_Surface* surface = nullptr;  // nullptr: it failed, `error` says why
        bool opaque = false;
        Rect solid;
        std::string error;
    };
    Decoded decode(const std::string& sprite) const;
    const Texture& upload(const std::string& sprite, const Decoded& d);
    void work();
    // Posts decoders while there is work for them and room for what they make; with m_ held.
    void startDecoders();
    void writeDrawnSizes();

    SDL_Renderer* renderer_;
    Texture placeholder_;
    Uint32 alphaFormat_ = SDL_PIXELFORMAT_ARGB8888;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
    float scale_ = 1;  // of the decoded images, at most 1
    std::unordered_map<std::string, Texture> textures_;
    std::set<std::string> usedThisScene_;
    std::vector<SDL_Texture*> doomed_;

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::string> queue_;                     // to decode, in order
    std::set<std::string> busy_;                        // being decoded by a decoder now
    std::set<std::string> wanted_;                      // as last given to want()
    std::unordered_map<std::string, Decoded> decoded_;  // done by a decoder, not yet a texture
    std::size_t decodedBytes_ = 0;                      // their pixels
    bool stop_ = false;
    unsigned maxDecoders_ = 0;  // decoding jobs at once; 0: no threads, decoded in uploadReady
    unsigned decoding_ = 0;     // decoding jobs posted and not yet done
    jobs::Group decoders_;

    std::unordered_map<std::string, float> drawn_;  // only when $MINIMART_DRAWN_SIZES names a file
    bool recordDrawn_ = false;
};

}  // namespace mm::sdl
