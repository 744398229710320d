// The floor under the game's idle figures: a bare SDL program with the game's window and renderer that clears
// and presents a frame 60 times a second, paced by sleeping as the game is when the display doesn't block.
//   bare_loop SECONDS [kept]    (SDL_RENDER_DRIVER picks the renderer) prints "peak_rss_mb N" when it ends
// With "kept", 30 times a second, the least a frame the game shows when left alone costs on a GPU: a frame kept in
// a texture the size of the window, copied whole to the screen and presented.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
long peakRssKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}
}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30;
    const bool kept = argc > 2 && std::strcmp(argv[2], "kept") == 0;
    const double rate = kept ? 30 : 60;
    // The game's own hints for its window: batched drawing, the software picture straight to the window.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1200, 800, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* frameTexture =
        kept ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    if (kept && !frameTexture) {
        std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    if (frameTexture) {  // as the game keeps its frame
        SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(renderer, frameTexture);
        SDL_SetRenderDrawColor(renderer, 110, 200, 250, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    const Uint64 freq = SDL_GetPerformanceFrequency(), began = SDL_GetPerformanceCounter();
    for (long frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) frame = -1;
        if (frame < 0) break;
        if (frameTexture) {
            SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(renderer, 16, 16, 20, 255);
            SDL_RenderClear(renderer);
        }
        SDL_RenderPresent(renderer);
        const double due = double(frame + 1) / rate, now = double(SDL_GetPerformanceCounter() - began) / double(freq);
        if (now >= seconds) break;
        if (due > now) SDL_Delay(Uint32((due - now) * 1000.0));
    }
    std::printf("peak_rss_mb %.1f\n", double(peakRssKb()) / 1024.0);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
