#include "platform/backend/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/backend/sdl/Png.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Jobs.h"

namespace mm::sdl {

namespace {
constexpr float kArtHeight = 1080;  // the screen height the PNGs are rendered for (scripts/art-sizes.sh)
// Pixels decoded and waiting for their upload, at most (and what the decoders have in hand): uploads go a few a
// frame, so decoding further ahead only holds memory.
constexpr std::size_t kMaxWaitingBytes = 4 << 20;

std::size_t bytesOf(const SDL_Surface* s) { return s ? std::size_t(s->pitch) * std::size_t(s->h) : 0; }

bool allOpaque(const SDL_Surface* s) {
    // ARGB8888: alpha is the top byte of each pixel.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

bool supports(const SDL_RendererInfo& info, Uint32 format) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return true;
    return false;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const Texture& placeholder)
    : renderer_(renderer), placeholder_(placeholder) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (supports(info, SDL_PIXELFORMAT_ARGB8888)) alphaFormat_ = SDL_PIXELFORMAT_ARGB8888;
        // Opaque images in the window's own format: the software renderer then copies them without converting.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const Uint32 wf = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
        opaqueFormat_ =
            wf != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_ALPHA(wf) && supports(info, wf) ? wf : alphaFormat_;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && h > 0) scale_ = std::min(1.f, float(h) / kArtHeight);
    recordDrawn_ = std::getenv("MINIMART_DRAWN_SIZES") != nullptr;
    if (recordDrawn_) scale_ = 1;  // measuring the art: as it is
    // Two decoders: a scene's images come in half the time, and a second core is the least a phone has.
    maxDecoders_ = jobs::threaded() ? std::min(jobs::cores(), 2u) : 0;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    decoders_.wait();
    for (auto& [name, d] : decoded_)
        if (d.surface) SDL_FreeSurface(d.surface);
    for (auto& [name, t] : textures_)
        if (t.texture && t.texture != placeholder_.texture) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : doomed_) SDL_DestroyTexture(t);
    if (recordDrawn_) writeDrawnSizes();
}

TextureCache::Decoded TextureCache::decode(const std::string& sprite) const {
    Decoded d;
    const auto path = Assets::imagePath(sprite);
    bool opaque = false;
    SDL_Surface* s = readPng(path, opaqueFormat_, scale_, opaque);
    if (!s) {
        // Kinds of file the quick reader leaves alone, and broken ones, which SDL_image explains.
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (!loaded) {
            d.error = "could not be loaded: " + lastError();
            return d;
        }
        s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!s) {
            d.error = "could not be converted: " + lastError();
            return d;
        }
        // Smaller than the screen the art was made for: as small as it will be drawn, which saves memory and,
        // in software, the stretch.
        int w = s->w, h = s->h;
        if (shrunkSize(s->w, s->h, scale_, w, h)) {
            if (SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
                if (SDL_SoftStretchLinear(s, nullptr, small, nullptr) == 0) std::swap(s, small);
                SDL_FreeSurface(small);
            }
        }
        opaque = allOpaque(s);
    }
    d.opaque = opaque;
    const Uint32 target = d.opaque ? opaqueFormat_ : alphaFormat_;
    if (target != s->format->format) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, target, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s) {
            d.error = "could not be converted: " + lastError();
            return d;
        }
    }
    d.surface = s;
    d.solid = d.opaque ? Rect{{0, 0}, {1, 1}} : solidBox(s);
    return d;
}

const Texture& TextureCache::upload(const std::string& sprite, const Decoded& d) {
    Texture t = placeholder_;
    if (!d.surface) {
        logOnce("image:" + sprite, "Image \"" + sprite + "\" " + d.error);
        return textures_[sprite] = t;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, d.surface->format->format, SDL_TEXTUREACCESS_STATIC, d.surface->w, d.surface->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, d.surface->pixels, d.surface->pitch) == 0) {
        SDL_SetTextureBlendMode(tex, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        t = {tex, {float(d.surface->w), float(d.surface->h)}, d.opaque, {0, 0}, d.solid};
    } else {
        logOnce("image:" + sprite, "Image \"" + sprite + "\" could not be made a texture: " + lastError());
        if (tex) SDL_DestroyTexture(tex);
    }
    SDL_FreeSurface(d.surface);
    return textures_[sprite] = t;
}

const Texture& TextureCache::get(const std::string& sprite) {
    usedThisScene_.insert(sprite);
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    if (!fileExists(Assets::imagePath(sprite))) {
        Assets::imageSize(sprite);  // says once that it is missing, as everything else that asks does
        return textures_[sprite] = placeholder_;
    }
    Decoded d;
    bool found = false;
    {
        std::unique_lock lock(m_);
        // A decoder may have it, or be on it: wait for that rather than decode it twice.
        cv_.wait(lock, [&] { return !busy_.count(sprite); });
        if (auto it = decoded_.find(sprite); it != decoded_.end()) {
            d = std::move(it->second);
            decoded_.erase(it);
            decodedBytes_ -= bytesOf(d.surface);
            startDecoders();
            found = true;
        } else {
            queue_.erase(std::remove(queue_.begin(), queue_.end(), sprite), queue_.end());
        }
    }
    if (!found) d = decode(sprite);
    return upload(sprite, d);
}

std::vector<SDL_Texture*> TextureCache::want(const std::vector<std::string>& sprites) {
    std::set<std::string> keep(sprites.begin(), sprites.end());
    keep.insert(usedThisScene_.begin(), usedThisScene_.end());
    std::vector<SDL_Texture*> freed;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture && it->second.texture != placeholder_.texture) {
            destroyLater(it->second.texture);
            freed.push_back(it->second.texture);
        }
        it = textures_.erase(it);
    }
    {
        std::lock_guard lock(m_);
        wanted_ = keep;
        queue_.clear();
        for (auto it = decoded_.begin(); it != decoded_.end();) {
            if (keep.count(it->first)) {
                ++it;
                continue;
            }
            decodedBytes_ -= bytesOf(it->second.surface);
            if (it->second.surface) SDL_FreeSurface(it->second.surface);
            it = decoded_.erase(it);
        }
        std::set<std::string> queued;  // a list may name an image twice: decoded once
        for (const std::string& s : sprites)
            if (!textures_.count(s) && !decoded_.count(s) && !busy_.count(s) && queued.insert(s).second)
                queue_.push_back(s);
        startDecoders();
    }
    cv_.notify_all();
    return freed;
}

void TextureCache::destroyLater(SDL_Texture* t) { doomed_.push_back(t); }

void TextureCache::uploadReady(double budgetSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!doomed_.empty()) {
        SDL_DestroyTexture(doomed_.back());
        doomed_.pop_back();
        if (double(SDL_GetPerformanceCounter() - start) / freq >= budgetSeconds) return;
    }
    if (maxDecoders_ == 0) {
        // No threads (a browser build without them): the queue is decoded here, a little each frame.
        while (!queue_.empty()) {
            const std::string name = queue_.front();
            queue_.pop_front();
            get(name);
            if (double(SDL_GetPerformanceCounter() - start) / freq >= budgetSeconds) return;
        }
        return;
    }
    for (;;) {
        std::string name;
        Decoded d;
        {
            std::lock_guard lock(m_);
            if (decoded_.empty()) return;
            auto it = decoded_.begin();
            name = it->first;
            d = std::move(it->second);
            decoded_.erase(it);
            decodedBytes_ -= bytesOf(d.surface);
            startDecoders();
        }
        if (textures_.count(name)) {
            if (d.surface) SDL_FreeSurface(d.surface);
        } else {
            upload(name, d);
        }
        if (double(SDL_GetPerformanceCounter() - start) / freq >= budgetSeconds) return;
    }
}

void TextureCache::finishAll() {
    // Uploading as the decoders go, since they wait for room once enough is decoded.
    for (;;) {
        uploadReady(1e9);
        std::unique_lock lock(m_);
        const auto done = [&] { return queue_.empty() && busy_.empty(); };
        if (done() && decoded_.empty()) return;
        cv_.wait(lock, [&] { return done() || !decoded_.empty(); });
    }
}

void TextureCache::startDecoders() {
    while (decoding_ < maxDecoders_ && decoding_ < queue_.size() && decodedBytes_ < kMaxWaitingBytes) {
        ++decoding_;
        decoders_.post([this] { work(); });
    }
}

// A decoder: takes images off the queue until it is empty, or enough is decoded and waits for its upload.
void TextureCache::work() {
    std::unique_lock lock(m_);
    while (!stop_ && !queue_.empty() && decodedBytes_ < kMaxWaitingBytes) {
        const std::string name = queue_.front();
        queue_.pop_front();
        busy_.insert(name);
        lock.unlock();
        Decoded d;
        const bool there = fileExists(Assets::imagePath(name));
        if (there) d = decode(name);
        lock.lock();
        // A missing image is left for get(), which says so once in the log.
        if (there && !stop_ && wanted_.count(name)) {
            decodedBytes_ += bytesOf(d.surface);
            decoded_[name] = std::move(d);
        } else if (d.surface) {
            SDL_FreeSurface(d.surface);
        }
        busy_.erase(name);
        cv_.notify_all();
    }
    --decoding_;
}

void TextureCache::noteDrawn(const std::string& sprite, Vec2 px) {
    if (!recordDrawn_) return;
    const auto logical = Assets::imageSize(sprite);
    if (!logical || logical->x <= 0 || logical->y <= 0) return;
    // A backdrop stretched along one side needs no more detail than its other side shows.
    const float scale = std::min(px.x / logical->x, px.y / logical->y);
    float& m = drawn_[sprite];
    m = std::max(m, scale);
}

void TextureCache::writeDrawnSizes() {
    // Merged with what the file already holds, so several runs add up to the largest size of each.
    const char* file = std::getenv("MINIMART_DRAWN_SIZES");
    std::map<std::string, float> all;
    {
        std::ifstream in(file);
        std::string name;
        float scale = 0;
        while (in >> name >> scale) all[name] = scale;
    }
    for (auto& [name, scale] : drawn_) all[name] = std::max(all[name], scale);
    std::ofstream out(file, std::ios::trunc);
    for (auto& [name, scale] : all) out << name << ' ' << scale << '\n';
}

}  // namespace mm::sdl
