// Records the SDL render calls of chosen frames of a real run, and every texture they use, so frame_replay can
// draw the same frames in a bare SDL program. Preloaded into the game; the game itself knows nothing of it.
//   LD_PRELOAD=libframe_record.so MINIMART_RECORD_DIR=DIR MINIMART_RECORD_FRAMES=120,150 minimart ...
// Frame N is what is drawn between the (N-1)th and the Nth present of the window's renderer, as --stats counts.
// DIR/setup.txt: the hints, window and renderer in the order they were made. DIR/frame-N.txt: the renderer's
// state and each used texture as they were when the frame began, then its calls. Pixels go in raw files beside.
// Calls from inside SDL reach SDL's own functions directly, so only the game's calls come through here.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Finds the next definition of the function after this preloaded library, which is SDL's own, and
// looks it up once per wrapper because the pointer is static. Calling the plain name inside its
// own wrapper would come back to the wrapper and recurse.
#define NEXT(fn) static const auto next = reinterpret_cast<decltype(&fn)>(dlsym(RTLD_NEXT, #fn))

// What is known of one texture, kept because pixels given to a static texture can't be read back
// from it later. The id names the texture in the written files, since SDL may hand out the same
// address again after a texture is destroyed.
struct Shadow {
    int id = 0;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    std::vector<Uint8> pixels;  // the content in the texture's format, tightly packed; empty: never filled
    unsigned version = 0;       // bumped on every change of content, so unchanged pixels are written once
    bool locked = false;        // written through SDL_LockTexture, which this doesn't follow
};

// State for the whole run together with the text of the frame being recorded. The frame's parts
// are gathered in separate strings because a texture may first turn up halfway through the calls,
// while its line has to stand before them in the file.
struct Recorder {
    std::string dir;
    std::set<long> wanted;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<SDL_Texture*, Shadow> textures;
    int nextId = 1;
    // Counts from 1, so it is the number of the present that will end the current frame.
    long frame = 1;
    bool recording = false, stateTaken = false;
    std::string texLines, stateLines, callLines, inexact;
    long calls = 0;
    // Both hold texture ids and last one frame: seen has those already referred to, fresh those
    // created within the frame, which get no line among the textures the frame began with.
    std::set<int> seen, fresh;
    // Id and version of each content already on disk, kept across frames: if texture 5 is still at
    // version 2 in frame 150, the file tex-5-2.raw written for frame 120 serves again.
    std::set<std::pair<int, unsigned>> written;
    int files = 0;
    std::vector<std::string> setup;  // lines of setup.txt before the renderer exists
    std::string windowLine;

    Recorder() {
        if (const char* d = std::getenv("MINIMART_RECORD_DIR")) dir = d;
        // Takes the numbers one by one and steps over a single separator after each: "120,150"
        // gives 120, skips the comma, then gives 150 and stops at the terminator. Text that
        // doesn't start a number ends the list, and what came before it still counts.
        if (const char* f = std::getenv("MINIMART_RECORD_FRAMES"))
            for (const char* p = f; *p;) {
                char* end = nullptr;
                const long n = std::strtol(p, &end, 10);
                if (end == p) break;
                wanted.insert(n);
                p = *end ? end + 1 : end;
            }
        // Frame 1 has no present before it to switch recording on, so it is decided here; later
        // frames are decided in SDL_RenderPresent.
        recording = !dir.empty() && wanted.count(frame);
    }
};

// Built on first use, so it is ready for whichever wrapper the program reaches first.
Recorder& rec() {
    static Recorder r;
    return r;
}

// Per thread, so a call under way on one thread doesn't silence the wrappers on another. It is a
// depth and not a flag, so leaving an inner scope doesn't end the outer one.
thread_local int inside = 0;  // a wrapper reached from another one (or from SDL itself) only passes through
struct Inside {
    Inside() { ++inside; }
    ~Inside() { --inside; }
};

std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
    // Text past 511 characters is cut off, so lines that can grow long, such as those for
    // geometry, are put together from several short pieces.
    char buf[512];
    va_list ap;
    va_start(ap, f);
    vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}
// A null rectangle, which SDL takes as the whole area, is written as "-" and so stays distinct
// from an empty one.
std::string rect(const SDL_Rect* r) { return r ? fmt("%d %d %d %d", r->x, r->y, r->w, r->h) : "-"; }
// Floats as hex, so the replay draws at exactly the same place.
std::string frect(const SDL_FRect* r) { return r ? fmt("%a %a %a %a", r->x, r->y, r->w, r->h) : "-"; }

bool writeFile(const std::string& name, const void* data, std::size_t size) {
    FILE* f = std::fopen((rec().dir + "/" + name).c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // The close is checked too, because buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

void appendSetup(const std::string& line) {
    Recorder& R = rec();
    if (R.dir.empty()) return;
    // Until there is a renderer the lines wait in memory, because SDL_CreateRenderer writes
    // setup.txt afresh. From then on each line is appended to that file at once.
    if (!R.renderer) {
        R.setup.push_back(line);
        return;
    }
    if (FILE* f = std::fopen((R.dir + "/setup.txt").c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

// Marks the frame as one that can't be replayed exactly and says why. The same reason is kept once
// per frame, however many calls run into it.
void note(const std::string& why) {
    Recorder& R = rec();
    if (R.inexact.find(why) == std::string::npos) R.inexact += "inexact " + why + "\n";
}

// Bytes of one packed pixel, or 0 for FOURCC formats, whose data doesn't fit the simple width by
// height by bytes layout used here. Callers take 0 to mean that the pixels can't be kept.
int bytesPerPixel(Uint32 format) { return SDL_ISPIXELFORMAT_FOURCC(format) ? 0 : SDL_BYTESPERPIXEL(format); }

// The content of a render target as it is now, read back from the renderer.
std::vector<Uint8> readTarget(const Shadow& s, SDL_Texture* t) {
    // The target is switched through SDL's own function: the wrapper would write the switch down
    // as one of the game's calls and raise the texture's version.
    NEXT(SDL_SetRenderTarget);
    Recorder& R = rec();
    std::vector<Uint8> px(std::size_t(s.w) * s.h * bytesPerPixel(s.format));
    SDL_Texture* prev = SDL_GetRenderTarget(R.renderer);
    next(R.renderer, t);
    if (SDL_RenderReadPixels(R.renderer, nullptr, s.format, px.data(), s.w * bytesPerPixel(s.format)) != 0)
        note("render target " + std::to_string(s.id) + " could not be read back: " + SDL_GetError());
    // The game's target goes back in place before its next call draws.
    next(R.renderer, prev);
    return px;
}

// A texture as the frame found it: written once per frame, on its first use.
std::string ref(SDL_Texture* t) {
    Recorder& R = rec();
    // Ids start at 1, so 0 is free to mean no texture, or the window when a target is named; -1
    // stands for a texture that isn't followed.
    if (!t) return "0";
    auto it = R.textures.find(t);
    if (it == R.textures.end()) {
        note("a texture not made through the renderer's calls is drawn");
        return "-1";
    }
    Shadow& s = it->second;
    // The insert both asks and marks: the first use in the frame goes on to describe the texture,
    // later ones return just the id. Textures created within the frame stop here too, as their own
    // create or fromsurface line describes them.
    if (!R.seen.insert(s.id).second || R.fresh.count(s.id)) return std::to_string(s.id);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(t, &blend);
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    SDL_GetTextureScaleMode(t, &scale);
    std::string file = "-";
    if (bytesPerPixel(s.format) == 0) {
        note("texture " + std::to_string(s.id) + " has a planar format; its pixels are not kept");
    } else {
        if (s.locked) note("texture " + std::to_string(s.id) + " was written through SDL_LockTexture");
        // A render target's pixels are read back; its version counts the times it was drawn into.
        const bool target = s.access == SDL_TEXTUREACCESS_TARGET;
        file = "tex-" + std::to_string(s.id) + "-" + std::to_string(s.version) + ".raw";
        if (R.written.insert({s.id, s.version}).second) {
            std::vector<Uint8> px = target ? readTarget(s, t) : s.pixels;
            // Gives the file its full size even when nothing was ever put in the texture: the
            // missing bytes become zeros.
            px.resize(std::size_t(s.w) * s.h * bytesPerPixel(s.format));
            if (!writeFile(file, px.data(), px.size())) note("could not write " + file);
        }
    }
    R.texLines += fmt("texture %d %u %d %d %d %d %u %u %u %u %d %s\n", s.id, s.format, s.access, s.w, s.h, int(blend),
                      r, g, b, a, int(scale), file.c_str());
    return std::to_string(s.id);
}

void takeState() {
    Recorder& R = rec();
    // Set once per frame and cleared by SDL_RenderPresent, so later calls don't overwrite the
    // starting state with a changed one.
    R.stateTaken = true;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(R.renderer, &r, &g, &b, &a);
    SDL_BlendMode m = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(R.renderer, &m);
    SDL_Rect clip{}, vp{};
    const bool clipped = SDL_RenderIsClipEnabled(R.renderer);
    if (clipped) SDL_RenderGetClipRect(R.renderer, &clip);
    SDL_RenderGetViewport(R.renderer, &vp);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(R.renderer, &sx, &sy);
    // The target goes first: its viewport and clip are the ones read above.
    R.stateLines += "target " + ref(SDL_GetRenderTarget(R.renderer)) + "\n";
    R.stateLines += "viewport " + rect(&vp) + "\n";
    R.stateLines += fmt("scale %a %a\n", sx, sy);
    R.stateLines += "clip " + rect(clipped ? &clip : nullptr) + "\n";
    R.stateLines += fmt("color %u %u %u %u\n", r, g, b, a);
    R.stateLines += fmt("drawblend %d\n", int(m));
}

// Whether a call on this renderer is one to write down; the frame's state is taken before its first call.
bool mine(SDL_Renderer* r) {
    Recorder& R = rec();
    // With no record directory the renderer is never set, so this is false for every call and the
    // wrappers just pass it on.
    if (inside || !R.recording || !r || r != R.renderer) return false;
    if (!R.stateTaken) takeState();
    return true;
}
// For calls that name a texture but no renderer. Followed textures all belong to the recorded
// renderer, so the question passes to the other overload, which also takes the frame's state if
// this is its first call.
bool mine(SDL_Texture* t) {
    Recorder& R = rec();
    return R.recording && !inside && t && R.textures.count(t) && mine(R.renderer);
}

void call(const std::string& line) {
    Recorder& R = rec();
    R.callLines += line;
    R.callLines += '\n';
    ++R.calls;
}

// A texture made now: followed from here on; made within a recorded frame, the replay makes it too.
Shadow* track(SDL_Texture* t, SDL_Renderer* r) {
    Recorder& R = rec();
    if (!t || r != R.renderer || inside) return nullptr;
    Shadow s;
    s.id = R.nextId++;
    SDL_QueryTexture(t, &s.format, &s.access, &s.w, &s.h);
    // Replaces whatever was stored under this address. The returned pointer stays valid while
    // other textures come and go, since an unordered_map doesn't move its elements, and ends when
    // the texture is erased.
    Shadow& placed = R.textures[t] = std::move(s);
    return &placed;
}

void writeFrame() {
    NEXT(SDL_SetRenderTarget);
    Recorder& R = rec();
    // A frame without one recorded call still gets its starting state.
    if (!R.stateTaken) takeState();
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(R.renderer, &w, &h);
    if (SDL_Window* win = SDL_RenderGetWindow(R.renderer)) SDL_GetWindowSize(win, &ww, &wh);
    if (SDL_GetRenderTarget(R.renderer)) note("the frame ends with a texture as the render target");
    // The picture as it is presented, for the replay to compare its own with.
    const std::string pic = "frame-" + std::to_string(R.frame) + ".argb";
    // Four bytes a pixel in ARGB8888, rows without padding: an output of 1200 by 800 makes
    // 3,840,000 bytes.
    std::vector<Uint8> px(std::size_t(w) * h * 4);
    SDL_Texture* target = SDL_GetRenderTarget(R.renderer);
    // Pixels are read from the current target, so a texture left as target is set aside to reach
    // the window's picture, then restored. Both switches bypass the wrapper and leave no trace in
    // the record.
    if (target) next(R.renderer, nullptr);
    if (SDL_RenderReadPixels(R.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0 ||
        !writeFile(pic, px.data(), px.size()))
        note(std::string("the picture could not be kept: ") + SDL_GetError());
    if (target) next(R.renderer, target);
    std::string out = fmt("frame %ld\noutput %d %d\nwindow %d %d\npicture %s\n", R.frame, w, h, ww, wh, pic.c_str());
    // Reasons for inexactness, then textures, starting state and the number of calls all stand
    // ahead of the calls, so a reader knows them before the first call.
    out += R.inexact + R.texLines + R.stateLines + fmt("calls %ld\n", R.calls) + R.callLines;
    const std::string name = "frame-" + std::to_string(R.frame) + ".txt";
    if (!writeFile(name, out.data(), out.size()))
        std::fprintf(stderr, "frame_record: could not write %s\n", name.c_str());
}

}  // namespace

extern "C" {

SDL_bool SDL_SetHint(const char* name, const char* value) {
    NEXT(SDL_SetHint);
    if (name && value && !inside) appendSetup(fmt("hint %s %s", name, value));
    // Set after the line is noted: should SDL's function come through the other hint wrapper, the
    // hint is still written once.
    Inside in;
    return next(name, value);
}

SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    NEXT(SDL_SetHintWithPriority);
    if (name && value && !inside) appendSetup(fmt("hint %s %s", name, value));
    Inside in;
    return next(name, value, priority);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    NEXT(SDL_CreateWindow);
    SDL_Window* win = next(title, x, y, w, h, flags);
    // Only the latest window is remembered, and it goes into setup.txt when the renderer is made.
    if (win) rec().windowLine = fmt("window %d %d %d %d %u", x, y, w, h, flags);
    return win;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    NEXT(SDL_CreateRenderer);
    SDL_Renderer* r = next(window, index, flags);
    Recorder& R = rec();
    // The first renderer made is the one recorded; any other works as usual but is ignored by the
    // wrappers.
    if (!r || R.dir.empty() || R.renderer) return r;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::string text;
    for (const std::string& l : R.setup) text += l + "\n";
    text += R.windowLine + "\n" + fmt("renderer %d %u %s\n", index, flags, info.name ? info.name : "?");
    if (!writeFile("setup.txt", text.data(), text.size()))
        std::fprintf(stderr, "frame_record: could not write %s/setup.txt\n", R.dir.c_str());
    // Setting this turns on the following of textures and makes appendSetup add to the file just
    // written, so it comes after the write.
    R.renderer = r;
    return r;
}

void SDL_RenderPresent(SDL_Renderer* r) {
    NEXT(SDL_RenderPresent);
    Recorder& R = rec();
    // Has to run before the real present, because the back buffer's content is undefined once it
    // has been presented.
    if (r && r == R.renderer && R.recording) writeFrame();
    next(r);
    if (r && r == R.renderer) {
        // After 119 presents the count has gone from 1 to 120; if 120 is wanted, recording starts
        // here and the 120th present writes the frame. The textures and the set of written files
        // outlive the frame, so they aren't cleared with the rest.
        ++R.frame;
        R.recording = !R.dir.empty() && R.wanted.count(R.frame);
        R.stateTaken = false;
        R.texLines.clear();
        R.stateLines.clear();
        R.callLines.clear();
        R.inexact.clear();
        R.calls = 0;
        R.seen.clear();
        R.fresh.clear();
    }
}

// Like the drawing wrappers below, this notes the call before passing it on: mine() and ref() read
// the state and the textures as they are now, and SDL's function may change them.
int SDL_RenderFlush(SDL_Renderer* r) {
    NEXT(SDL_RenderFlush);
    if (mine(r)) call("flush");
    return next(r);
}

int SDL_RenderClear(SDL_Renderer* r) {
    NEXT(SDL_RenderClear);
    if (mine(r)) call("clear");
    return next(r);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    NEXT(SDL_SetRenderDrawColor);
    // If this is the frame's first call, mine() has just stored the old colour as the starting
    // state, and the new one follows as a call.
    if (mine(r)) call(fmt("color %u %u %u %u", cr, cg, cb, ca));
    return next(r, cr, cg, cb, ca);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
    NEXT(SDL_SetRenderDrawBlendMode);
    if (mine(r)) call(fmt("drawblend %d", int(m)));
    return next(r, m);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rc) {
    NEXT(SDL_RenderFillRect);
    if (mine(r)) call("fill " + rect(rc));
    return next(r, rc);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rc) {
    NEXT(SDL_RenderFillRectF);
    if (mine(r)) call("fillf " + frect(rc));
    return next(r, rc);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    // Textures are followed in every frame but described only here, through ref(), when a recorded
    // frame first uses them.
    NEXT(SDL_RenderCopy);
    if (mine(r)) call("copy " + ref(t) + " " + rect(src) + " " + rect(dst));
    return next(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    NEXT(SDL_RenderCopyF);
    if (mine(r)) call("copyf " + ref(t) + " " + rect(src) + " " + frect(dst));
    return next(r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst, double angle,
                     const SDL_Point* c, SDL_RendererFlip flip) {
    NEXT(SDL_RenderCopyEx);
    // The fields are source, destination, angle, centre and flip. A null centre is written as "-",
    // which for SDL means the middle of the destination, and the angle is in hex so that no digits
    // are lost.
    if (mine(r))
        call("copyex " + ref(t) + " " + rect(src) + " " + rect(dst) + fmt(" %a ", angle) +
             (c ? fmt("%d %d", c->x, c->y) : "-") + fmt(" %d", int(flip)));
    return next(r, t, src, dst, angle, c, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                      const SDL_FPoint* c, SDL_RendererFlip flip) {
    NEXT(SDL_RenderCopyExF);
    if (mine(r))
        call("copyexf " + ref(t) + " " + rect(src) + " " + frect(dst) + fmt(" %a ", angle) +
             (c ? fmt("%a %a", c->x, c->y) : "-") + fmt(" %d", int(flip)));
    return next(r, t, src, dst, angle, c, flip);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    NEXT(SDL_RenderGeometry);
    if (mine(r)) {
        // Each list is preceded by its length: a quad gives 4, then eight values for each vertex,
        // then 6 and its six indices. Without an index array the second length is 0, whatever ni
        // says.
        std::string line = "geometry " + ref(t) + fmt(" %d", nv);
        for (int i = 0; i < nv; ++i)
            line += fmt(" %a %a %u %u %u %u %a %a", v[i].position.x, v[i].position.y, v[i].color.r, v[i].color.g,
                        v[i].color.b, v[i].color.a, v[i].tex_coord.x, v[i].tex_coord.y);
        line += fmt(" %d", idx ? ni : 0);
        for (int i = 0; idx && i < ni; ++i) line += fmt(" %d", idx[i]);
        call(line);
    }
    return next(r, t, v, nv, idx, ni);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    NEXT(SDL_SetTextureColorMod);
    // On the texture's first use in the frame, ref() writes the old colour into its line, and the
    // call then carries the new one.
    if (mine(t)) call("texcolor " + ref(t) + fmt(" %u %u %u", r, g, b));
    return next(t, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    NEXT(SDL_SetTextureAlphaMod);
    if (mine(t)) call("texalpha " + ref(t) + fmt(" %u", a));
    return next(t, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
    NEXT(SDL_SetTextureBlendMode);
    if (mine(t)) call("texblend " + ref(t) + fmt(" %d", int(m)));
    return next(t, m);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode m) {
    NEXT(SDL_SetTextureScaleMode);
    if (mine(t)) call("texscale " + ref(t) + fmt(" %d", int(m)));
    return next(t, m);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    NEXT(SDL_SetRenderTarget);
    if (mine(r)) call("target " + ref(t));
    // Raised in unrecorded frames as well, since drawing there changes the content too. It comes
    // after ref(): a target at version 3 is saved as version 3, then becomes 4, and the next
    // recorded frame to use it reads it back anew.
    if (auto it = rec().textures.find(t); t && it != rec().textures.end()) ++it->second.version;
    return next(r, t);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rc) {
    NEXT(SDL_RenderSetClipRect);
    if (mine(r)) call("clip " + rect(rc));
    return next(r, rc);
}

int SDL_RenderSetViewport(SDL_Renderer* r, const SDL_Rect* rc) {
    NEXT(SDL_RenderSetViewport);
    if (mine(r)) call("viewport " + rect(rc));
    return next(r, rc);
}

int SDL_RenderSetScale(SDL_Renderer* r, float sx, float sy) {
    NEXT(SDL_RenderSetScale);
    if (mine(r)) call(fmt("scale %a %a", sx, sy));
    return next(r, sx, sy);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    NEXT(SDL_CreateTexture);
    // Asked before the texture exists, so the starting state is taken ahead of the creation.
    const bool record = mine(r);
    SDL_Texture* t;
    {
        // The guard ends with this block, because track() ignores textures made while it is held.
        Inside in;
        t = next(r, format, access, w, h);
    }
    if (Shadow* s = track(t, r); s && record) {
        // Keeps ref() from listing the texture among those the frame began with.
        rec().fresh.insert(s->id);
        call(fmt("create %d %u %d %d %d", s->id, format, access, w, h));
    }
    return t;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* surface) {
    NEXT(SDL_CreateTextureFromSurface);
    const bool record = surface && mine(r);
    SDL_Texture* t;
    {
        Inside in;
        t = next(r, surface);
    }
    Shadow* s = track(t, r);
    // Null when the creation failed, belongs to another renderer or happened inside another
    // wrapper; there is nothing to follow then.
    if (!s) return t;
    // Kept as the texture holds it, in the texture's own format.
    if (bytesPerPixel(s->format) > 0)
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(surface, s->format, 0)) {
            // Rows are copied one at a time because a surface may pad them: three pixels of 3
            // bytes take 9 bytes here, but the surface's pitch can be 12.
            const int row = s->w * bytesPerPixel(s->format);
            s->pixels.resize(std::size_t(row) * s->h);
            for (int y = 0; y < s->h; ++y)
                std::memcpy(s->pixels.data() + std::size_t(y) * row, static_cast<Uint8*>(c->pixels) + y * c->pitch,
                            std::size_t(row));
            SDL_FreeSurface(c);
        }
    if (record) {
        Recorder& R = rec();
        R.fresh.insert(s->id);
        // Made again from the same surface, so the replay pays for the same conversion.
        const int bpp = bytesPerPixel(surface->format->format);
        // The raw file holds pixel values alone, so a palette or colour key would be lost.
        if (bpp == 0 || surface->format->palette || SDL_HasColorKey(surface))
            note("a texture is made from a surface with a palette, a colour key or a planar format");
        const int row = surface->w * bpp;
        std::vector<Uint8> px(std::size_t(row) * surface->h);
        for (int y = 0; y < surface->h && row > 0; ++y)
            std::memcpy(px.data() + std::size_t(y) * row, static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                        std::size_t(row));
        // The running number goes on across frames and is shared with the update files, so no two
        // names are the same.
        const std::string file = "surface-" + std::to_string(R.frame) + "-" + std::to_string(R.files++) + ".raw";
        if (!writeFile(file, px.data(), px.size())) note("could not write " + file);
        // SDL passes a surface's blend mode, colour and alpha on to the texture it makes, so they
        // are part of the call.
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_GetSurfaceBlendMode(surface, &blend);
        SDL_GetSurfaceColorMod(surface, &cr, &cg, &cb);
        SDL_GetSurfaceAlphaMod(surface, &ca);
        call(fmt("fromsurface %d %u %d %d %d %u %u %u %u %s", s->id, surface->format->format, surface->w, surface->h,
                 int(blend), cr, cg, cb, ca, file.c_str()));
    }
    return t;
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rc, const void* pixels, int pitch) {
    NEXT(SDL_UpdateTexture);
    Recorder& R = rec();
    auto it = R.textures.find(t);
    // The copy is kept up to date in unrecorded frames too, because a later recorded frame may
    // need the pixels as they then stand.
    if (it != R.textures.end() && pixels && bytesPerPixel(it->second.format) > 0) {
        Shadow& s = it->second;
        const bool record = mine(t);
        const std::string id = record ? ref(t) : "";  // the content before the update, if the frame found it
        const int bpp = bytesPerPixel(s.format);
        const SDL_Rect all{0, 0, s.w, s.h};
        SDL_Rect area = rc ? *rc : all;
        // Cuts an area that reaches over the edge: x 90 and width 20 in a texture 100 wide leave a
        // width of 10, so the copy stays within the kept pixels.
        SDL_IntersectRect(&area, &all, &area);
        s.pixels.resize(std::size_t(s.w) * s.h * bpp);
        const int row = area.w * bpp;
        std::vector<Uint8> sent(std::size_t(row) * area.h);
        for (int y = 0; y < area.h; ++y) {
            const Uint8* from = static_cast<const Uint8*>(pixels) + std::size_t(y) * pitch;
            // With a texture 8 pixels wide at 4 bytes each and an area at x 2, y 1, the first row
            // lands at byte (1 * 8 + 2) * 4 = 40. The source advances by the caller's pitch, while
            // both copies are packed.
            std::memcpy(s.pixels.data() + (std::size_t(area.y + y) * s.w + area.x) * bpp, from, std::size_t(row));
            std::memcpy(sent.data() + std::size_t(y) * row, from, std::size_t(row));
        }
        // Raised after ref() has saved the old content under the old version, so the next recorded
        // frame writes a new file.
        ++s.version;
        if (record) {
            const std::string file = "update-" + std::to_string(R.frame) + "-" + std::to_string(R.files++) + ".raw";
            if (!writeFile(file, sent.data(), sent.size())) note("could not write " + file);
            call("update " + id + " " + rect(rc ? &area : nullptr) + " " + file);
        }
    }
    Inside in;
    return next(t, rc, pixels, pitch);
}

int SDL_LockTexture(SDL_Texture* t, const SDL_Rect* rc, void** pixels, int* pitch) {
    NEXT(SDL_LockTexture);
    // Stays set for the texture's whole life, because the kept pixels no longer have to match it
    // after such a write; ref() then marks each frame that uses it.
    if (auto it = rec().textures.find(t); it != rec().textures.end()) it->second.locked = true;
    if (mine(t)) note("a texture is written through SDL_LockTexture within the frame");
    Inside in;
    return next(t, rc, pixels, pitch);
}

void SDL_DestroyTexture(SDL_Texture* t) {
    NEXT(SDL_DestroyTexture);
    // Comes before the erase, while ref() can still find the texture and, if this is its first use
    // in the frame, describe it.
    if (mine(t)) call("destroy " + ref(t));
    // A new texture may get the same address, and must not inherit this one's id and pixels.
    rec().textures.erase(t);
    Inside in;
    next(t);
}

}  // extern "C"
