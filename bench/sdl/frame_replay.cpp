// Draws frames that frame_record wrote down again, with plain SDL and nothing of the game: the same hints, window,
// renderer, textures (size, format, access, blend mode, pixels) and calls. Each frame is drawn REPEATS times after
// a few untimed ones, timed as the game times its own: the calls and a flush are its drawing, then the present;
// paced to 60 frames a second as the game is. The first untimed frame's picture is compared with the game's.
//   frame_replay DIR REPEATS OUT.json      prints a line per frame; OUT.json has each frame's times
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ends the process with code 1, while main returns 2 for bad usage. std::exit doesn't unwind main,
// so the renderer, the window and SDL itself are left for the end of the process to clear up.
[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "frame_replay: %s\n", why.c_str());
    std::exit(1);
}

// Takes the bytes as they are and dies if the file won't open. An empty file gives an empty
// vector, so the size has to be checked by the caller, as parseFrame does for texture snapshots
// and readFrames for pictures.
std::vector<Uint8> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) die("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

// A FOURCC format (the YUV kinds) has no single size per pixel and gives 0. A snapshot in such a
// format then has an expected size of 0, so parseFrame dies on it if its pixel file holds
// anything.
int bytesPerPixel(Uint32 format) { return SDL_ISPIXELFORMAT_FOURCC(format) ? 0 : SDL_BYTESPERPIXEL(format); }

// A line's words, read in order; floats may be written in hex.
struct Words {
    std::vector<std::string> w;
    std::size_t at = 0;
    explicit Words(const std::string& line) {
        std::istringstream in(line);
        for (std::string s; in >> s;) w.push_back(s);
    }
    // Every read of a required value ends up here, so a short line stops the program with the
    // whole line in the message instead of leaving fields at their defaults. The reference points
    // into w and lives as long as this Words.
    const std::string& word() {
        if (at >= w.size()) die("a line ends too soon: " + join());
        return w[at++];
    }
    // Takes whatever is left, joined by single spaces, and uses it up. With nothing left it gives
    // an empty string and doesn't die, unlike word().
    std::string rest() {
        std::string out;
        while (at < w.size()) out += (out.empty() ? "" : " ") + w[at++];
        return out;
    }
    long integer() { return std::strtol(word().c_str(), nullptr, 10); }
    double real() { return std::strtod(word().c_str(), nullptr); }
    // A lone "-" stands for an absent value and is used up only if it is there; a negative number
    // such as "-5" is another word and stays. At the end of the line this is false, so the read
    // that follows dies in word().
    bool none() {
        if (at < w.size() && w[at] == "-") return ++at, true;
        return false;
    }
    // False means the recorded call had no rectangle: r is left alone and the caller keeps the
    // result as a has... flag, which later becomes the null pointer SDL takes for "the whole of
    // it".
    bool rect(SDL_Rect& r) {
        if (none()) return false;
        // The braces matter: a braced list is evaluated from left to right, so the four reads take
        // x, y, w, h in the order of the line. The same reads as arguments of a function call
        // could happen in any order.
        r = {int(integer()), int(integer()), int(integer()), int(integer())};
        return true;
    }
    bool frect(SDL_FRect& r) {
        if (none()) return false;
        r = {float(real()), float(real()), float(real()), float(real())};
        return true;
    }
    std::string join() const {
        std::string out;
        for (auto& s : w) out += s + " ";
        return out;
    }
};

enum class Op {
    Flush,
    Clear,
    Color,
    DrawBlend,
    Fill,
    FillF,
    Copy,
    CopyF,
    CopyEx,
    CopyExF,
    Geometry,
    TexColor,
    TexAlpha,
    TexBlend,
    TexScale,
    Target,
    Clip,
    Viewport,
    Scale,
    Create,
    FromSurface,
    Update,
    Destroy
};

// One struct serves every kind of call, and op decides which fields mean something. dst is also
// the rectangle of a fill, clip, viewport or update; mode is a blend mode or a texture's scale
// mode; c holds a colour, or just the alpha in c[0] for TexAlpha. Texture id 0 stands for no
// texture, which as a target is the window.
struct Call {
    Op op;
    std::string kind;
    int tex = 0;
    bool hasSrc = false, hasDst = false, hasCentre = false;
    SDL_Rect src{}, dst{};
    SDL_FRect dstF{};
    double angle = 0;
    SDL_Point centre{};
    SDL_FPoint centreF{};
    int flip = 0, mode = 0;
    Uint8 c[4]{};
    float sx = 1, sy = 1;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // The surface below borrows this buffer and doesn't copy it, so the bytes must stay in place
    // for as long as the surface is used. Moving the Call keeps the buffer; a copied Call would
    // have its own pixels but a surface that still points at the first one's.
    std::vector<Uint8> pixels;
    SDL_Surface* surface = nullptr;  // made before the timing, as the game has its surface before the call
};

// A texture as it was when the frame began. known is set only when its pixels were recorded and
// have the right size; otherwise the texture is made with the right shape but nothing is uploaded
// to it.
struct Snapshot {
    int id = 0;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0, blend = 0, scale = 0;
    Uint8 mod[4]{};
    std::vector<Uint8> pixels;
    bool known = false;
    std::string key;  // the same texture with the same pixels in another frame has the same key
};

// The fields from target to drawBlend are the renderer's state before the first call, which
// Replay::state sets up. made and changed are worked out from the calls after parsing and tell
// Replay::finish what to undo.
struct Frame {
    long number = 0;
    int outW = 0, outH = 0;
    std::string picture;
    std::vector<std::string> inexact;
    std::vector<Snapshot> textures;
    int target = 0;
    bool hasViewport = false, hasClip = false;
    SDL_Rect viewport{}, clip{};
    float sx = 1, sy = 1;
    Uint8 color[4]{};
    int drawBlend = 0;
    std::vector<Call> calls;
    std::vector<int> made;  // textures the frame makes
    std::set<int> changed;  // textures it draws into, writes or destroys
};

// Does all the slow work of a call ahead of time: reading files, converting numbers and building
// surfaces. What is left for the timed loop in Replay::run is little more than the SDL call.
Call parseCall(const std::string& line, const std::filesystem::path& dir) {
    Words in(line);
    Call c;
    c.kind = in.word();
    const std::string& k = c.kind;
    // Reads the first n channels: 4 for a draw or surface colour, 3 for a texture's colour mod, 1
    // for its alpha, which lands in c[0].
    auto colour = [&](int n) {
        for (int i = 0; i < n; ++i) c.c[i] = Uint8(in.integer());
    };
    if (k == "flush") c.op = Op::Flush;
    else if (k == "clear") c.op = Op::Clear;
    else if (k == "color") c.op = Op::Color, colour(4);
    else if (k == "drawblend") c.op = Op::DrawBlend, c.mode = int(in.integer());
    else if (k == "fill") c.op = Op::Fill, c.hasDst = in.rect(c.dst);
    else if (k == "fillf") c.op = Op::FillF, c.hasDst = in.frect(c.dstF);
    else if (k == "copy" || k == "copyf" || k == "copyex" || k == "copyexf") {
        c.op = k == "copy" ? Op::Copy : k == "copyf" ? Op::CopyF : k == "copyex" ? Op::CopyEx : Op::CopyExF;
        c.tex = int(in.integer());
        c.hasSrc = in.rect(c.src);
        // Copy and CopyEx take whole-number destinations, CopyF and CopyExF float ones. The source
        // rectangle is in whole pixels for all four.
        c.hasDst = c.op == Op::Copy || c.op == Op::CopyEx ? in.rect(c.dst) : in.frect(c.dstF);
        if (c.op == Op::CopyEx || c.op == Op::CopyExF) {
            c.angle = in.real();
            // Without a centre SDL turns the picture about the middle of its destination, so "-"
            // has to stay apart from a recorded centre of 0 0.
            if (!in.none()) {
                c.hasCentre = true;
                if (c.op == Op::CopyEx) c.centre = {int(in.integer()), int(in.integer())};
                else c.centreF = {float(in.real()), float(in.real())};
            }
            c.flip = int(in.integer());
        }
    } else if (k == "geometry") {
        c.op = Op::Geometry;
        c.tex = int(in.integer());
        // The vertex count comes first, then eight numbers for each: x y, r g b a, u v. After them
        // come the index count and the indices. A count of 0 indices is valid: run then passes a
        // null pointer and SDL takes the vertices in order, three to a triangle.
        c.verts.resize(std::size_t(in.integer()));
        for (SDL_Vertex& v : c.verts) {
            v.position = {float(in.real()), float(in.real())};
            v.color = {Uint8(in.integer()), Uint8(in.integer()), Uint8(in.integer()), Uint8(in.integer())};
            v.tex_coord = {float(in.real()), float(in.real())};
        }
        c.indices.resize(std::size_t(in.integer()));
        for (int& i : c.indices) i = int(in.integer());
    } else if (k == "texcolor") c.op = Op::TexColor, c.tex = int(in.integer()), colour(3);
    else if (k == "texalpha") c.op = Op::TexAlpha, c.tex = int(in.integer()), colour(1);
    else if (k == "texblend") c.op = Op::TexBlend, c.tex = int(in.integer()), c.mode = int(in.integer());
    else if (k == "texscale") c.op = Op::TexScale, c.tex = int(in.integer()), c.mode = int(in.integer());
    else if (k == "target") c.op = Op::Target, c.tex = int(in.integer());
    else if (k == "clip") c.op = Op::Clip, c.hasDst = in.rect(c.dst);
    else if (k == "viewport") c.op = Op::Viewport, c.hasDst = in.rect(c.dst);
    else if (k == "scale") c.op = Op::Scale, c.sx = float(in.real()), c.sy = float(in.real());
    else if (k == "create") {
        c.op = Op::Create;
        c.tex = int(in.integer());
        c.format = Uint32(in.integer());
        c.access = int(in.integer());
        c.w = int(in.integer());
        c.h = int(in.integer());
    } else if (k == "fromsurface") {
        c.op = Op::FromSurface;
        c.tex = int(in.integer());
        c.format = Uint32(in.integer());
        c.w = int(in.integer());
        c.h = int(in.integer());
        c.mode = int(in.integer());
        colour(4);
        c.pixels = readFile(dir / in.word());
        // The rows are packed with no padding, so the pitch is width times pixel size: 100 pixels
        // of 4 bytes make 400.
        c.surface = SDL_CreateRGBSurfaceWithFormatFrom(c.pixels.data(), c.w, c.h, SDL_BITSPERPIXEL(c.format),
                                                       c.w * bytesPerPixel(c.format), c.format);
        if (!c.surface) die("cannot make a surface: " + std::string(SDL_GetError()));
        // SDL_CreateTextureFromSurface carries the surface's blend mode, colour mod and alpha mod
        // over to the texture. They are set here so that the texture made in run starts out with
        // the recorded ones, not with SDL's defaults for a new surface.
        SDL_SetSurfaceBlendMode(c.surface, SDL_BlendMode(c.mode));
        SDL_SetSurfaceColorMod(c.surface, c.c[0], c.c[1], c.c[2]);
        SDL_SetSurfaceAlphaMod(c.surface, c.c[3]);
    } else if (k == "update") {
        c.op = Op::Update;
        c.tex = int(in.integer());
        c.hasDst = in.rect(c.dst);
        c.pixels = readFile(dir / in.word());
    } else if (k == "destroy") c.op = Op::Destroy, c.tex = int(in.integer());
    else die("an unknown call: " + line);
    return c;
}

// The file has two parts: header lines in which the first word picks the field, closed by "calls
// N", and then one line per call. Files named in either part are looked up beside the frame file.
Frame parseFrame(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) die("cannot read " + file.string());
    Frame f;
    const std::filesystem::path dir = file.parent_path();
    long calls = -1;
    // calls is tested before getline, so once the "calls" line has been read the loop ends without
    // taking the first call's line from the stream.
    for (std::string line; calls < 0 && std::getline(in, line);) {
        Words w(line);
        if (w.w.empty()) continue;
        const std::string k = w.word();
        if (k == "frame") f.number = w.integer();
        else if (k == "output") f.outW = int(w.integer()), f.outH = int(w.integer());
        else if (k == "window") continue;
        else if (k == "picture") f.picture = (dir / w.word()).string();
        else if (k == "inexact") f.inexact.push_back(w.rest());
        else if (k == "texture") {
            Snapshot s;
            s.id = int(w.integer());
            s.format = Uint32(w.integer());
            s.access = int(w.integer());
            s.w = int(w.integer());
            s.h = int(w.integer());
            s.blend = int(w.integer());
            for (Uint8& m : s.mod) m = Uint8(w.integer());
            s.scale = int(w.integer());
            // Used when no pixels were recorded. Such a texture is told apart by its id alone, so
            // frames that list the same id without pixels share one kept texture.
            s.key = "texture " + std::to_string(s.id);
            if (!w.none()) {
                // The key is the name of the pixel file, so frames that name the same file share
                // one texture in Replay::kept and it is uploaded once, not once per frame.
                s.key = w.word();
                s.pixels = readFile(dir / s.key);
                // For example, a 64x32 texture of 4 bytes a pixel must come with 8192 bytes.
                // Replay::upload relies on this, since it gives SDL a bare pointer and a pitch.
                s.known = s.pixels.size() == std::size_t(s.w) * s.h * bytesPerPixel(s.format);
                if (!s.known) die("the pixels of texture " + std::to_string(s.id) + " have the wrong size");
            }
            f.textures.push_back(std::move(s));
        } else if (k == "target") f.target = int(w.integer());
        else if (k == "viewport") f.hasViewport = w.rect(f.viewport);
        else if (k == "scale") f.sx = float(w.real()), f.sy = float(w.real());
        else if (k == "clip") f.hasClip = w.rect(f.clip);
        else if (k == "color")
            for (Uint8& c : f.color) c = Uint8(w.integer());
        else if (k == "drawblend") f.drawBlend = int(w.integer());
        else if (k == "calls") calls = w.integer();
        else die("an unknown line in " + file.string() + ": " + line);
    }
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) f.calls.push_back(parseCall(line, dir));
    // The count shows up a recording that stopped in the middle, as well as a header that never
    // reached its "calls" line (calls is still -1 then).
    if (calls < 0 || long(f.calls.size()) != calls) die(file.string() + " is cut short");
    for (const Call& c : f.calls) {
        if (c.op == Op::Create || c.op == Op::FromSurface) f.made.push_back(c.tex);
        // Changes of colour mod, alpha mod, blend mode and scale mode are not counted, because
        // prepare sets those on every texture each time. Only what would need a new upload or a
        // new texture matters here.
        if (c.op == Op::Update || c.op == Op::Target || c.op == Op::Destroy) f.changed.insert(c.tex);
    }
    return f;
}

// Seconds from SDL's high-resolution counter. The starting point means nothing; only differences
// are used.
double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Holds the renderer and the textures that live from frame to frame. The order for each frame is
// prepare, then run for each call, then finish; skipping finish would leak the frame's own
// textures and let the next round start from altered pixels.
struct Replay {
    SDL_Renderer* r = nullptr;
    std::vector<SDL_Texture*> tex;             // by recorded id, for the frame being drawn
    std::map<std::string, SDL_Texture*> kept;  // the textures the frames found, by content
    std::set<std::string> stale;               // kept ones a frame has drawn into or written since
    double lastPresent = 0;

    // Grows the table on demand, with null for ids not seen yet. The reference is into a vector,
    // so it must not be held across another at() with a higher id, which may move the table.
    SDL_Texture*& at(int id) {
        if (id < 0) die("the frame draws a texture that was not recorded");
        if (std::size_t(id) >= tex.size()) tex.resize(std::size_t(id) + 1, nullptr);
        return tex[std::size_t(id)];
    }
    // Id 0 gives null, which SDL takes as the window when setting a target and as untextured when
    // drawing geometry.
    SDL_Texture* get(int id) { return id == 0 ? nullptr : at(id); }

    // The frame's textures and state as it found them. Pixels are uploaded only where a texture is new or was
    // changed, since an upload just before drawing is a cost the game's frame doesn't have.
    void prepare(const Frame& f) {
        for (const Snapshot& s : f.textures) {
            // A new key is entered with null, and finish puts null back for a texture the frame
            // destroyed, so both cases are made again below. References into a map stay valid as
            // more keys are added.
            SDL_Texture*& t = kept[s.key];
            // Asks whether the texture was changed and clears the mark in one step, since the
            // upload below restores the pixels.
            bool fill = stale.erase(s.key) > 0;
            if (!t) {
                t = SDL_CreateTexture(r, s.format, s.access, s.w, s.h);
                if (!t) die("cannot make texture " + std::to_string(s.id) + ": " + SDL_GetError());
                fill = true;
            }
            if (fill && s.known) upload(t, s);
            SDL_SetTextureBlendMode(t, SDL_BlendMode(s.blend));
            SDL_SetTextureColorMod(t, s.mod[0], s.mod[1], s.mod[2]);
            SDL_SetTextureAlphaMod(t, s.mod[3]);
            SDL_SetTextureScaleMode(t, SDL_ScaleMode(s.scale));
            at(s.id) = t;
        }
        // Comes last, because the frame's target is looked up in the table just filled, and
        // because upload may have switched targets for a while.
        state(f);
    }

    // What the frame made goes; what it destroyed or changed is made again before its next use.
    void finish(const Frame& f) {
        // A texture that the frame both made and destroyed is already null in the table, so it
        // isn't destroyed a second time.
        for (int id : f.made)
            if (SDL_Texture*& t = at(id)) SDL_DestroyTexture(t), t = nullptr;
        for (const Snapshot& s : f.textures) {
            // A null slot means the frame destroyed a texture it had found, so the kept pointer is
            // dangling and must be dropped. A changed texture that still exists is only marked,
            // and prepare uploads its pixels again.
            if (!at(s.id)) kept[s.key] = nullptr;
            else if (f.changed.count(s.id)) stale.insert(s.key);
        }
    }

    void upload(SDL_Texture* t, const Snapshot& s) {
        const int pitch = s.w * bytesPerPixel(s.format);
        if (SDL_UpdateTexture(t, nullptr, s.pixels.data(), pitch) == 0) return;
        // A render target that can't be written directly is drawn into from a plain copy.
        SDL_Texture* plain = SDL_CreateTexture(r, s.format, SDL_TEXTUREACCESS_STATIC, s.w, s.h);
        if (!plain || SDL_UpdateTexture(plain, nullptr, s.pixels.data(), pitch) != 0)
            die("cannot fill texture " + std::to_string(s.id) + ": " + SDL_GetError());
        SDL_Texture* was = SDL_GetRenderTarget(r);
        // With blending off, the copy replaces the target's pixels, alpha included. Otherwise
        // see-through pixels would be mixed with whatever the target held.
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(r, t);
        SDL_RenderCopy(r, plain, nullptr, nullptr);
        SDL_SetRenderTarget(r, was);
        SDL_DestroyTexture(plain);
    }

    void state(const Frame& f) {
        // The target is set before the rest because in SDL 2 viewport, clip and scale change along
        // with it; set earlier, they would apply to the previous target. Viewport and scale are
        // then set only where they differ from what the renderer reports.
        SDL_SetRenderTarget(r, get(f.target));
        SDL_Rect vp{};
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(r, &vp);
        SDL_RenderGetScale(r, &sx, &sy);
        if (f.hasViewport && !SDL_RectEquals(&vp, &f.viewport)) SDL_RenderSetViewport(r, &f.viewport);
        if (sx != f.sx || sy != f.sy) SDL_RenderSetScale(r, f.sx, f.sy);
        SDL_RenderSetClipRect(r, f.hasClip ? &f.clip : nullptr);
        SDL_SetRenderDrawColor(r, f.color[0], f.color[1], f.color[2], f.color[3]);
        SDL_SetRenderDrawBlendMode(r, SDL_BlendMode(f.drawBlend));
    }

    // Whether SDL took the call.
    bool run(const Call& c) {
        switch (c.op) {
            case Op::Flush: return SDL_RenderFlush(r) == 0;
            case Op::Clear: return SDL_RenderClear(r) == 0;
            case Op::Color: return SDL_SetRenderDrawColor(r, c.c[0], c.c[1], c.c[2], c.c[3]) == 0;
            case Op::DrawBlend: return SDL_SetRenderDrawBlendMode(r, SDL_BlendMode(c.mode)) == 0;
            case Op::Fill: return SDL_RenderFillRect(r, c.hasDst ? &c.dst : nullptr) == 0;
            case Op::FillF: return SDL_RenderFillRectF(r, c.hasDst ? &c.dstF : nullptr) == 0;
            case Op::Copy:
                return SDL_RenderCopy(r, get(c.tex), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dst : nullptr) == 0;
            case Op::CopyF:
                return SDL_RenderCopyF(r, get(c.tex), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dstF : nullptr) == 0;
            case Op::CopyEx:
                return SDL_RenderCopyEx(r, get(c.tex), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dst : nullptr,
                                        c.angle, c.hasCentre ? &c.centre : nullptr, SDL_RendererFlip(c.flip)) == 0;
            case Op::CopyExF:
                return SDL_RenderCopyExF(r, get(c.tex), c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dstF : nullptr,
                                         c.angle, c.hasCentre ? &c.centreF : nullptr, SDL_RendererFlip(c.flip)) == 0;
            case Op::Geometry:
                return SDL_RenderGeometry(r, get(c.tex), c.verts.data(), int(c.verts.size()),
                                          c.indices.empty() ? nullptr : c.indices.data(), int(c.indices.size())) == 0;
            case Op::TexColor: return SDL_SetTextureColorMod(get(c.tex), c.c[0], c.c[1], c.c[2]) == 0;
            case Op::TexAlpha: return SDL_SetTextureAlphaMod(get(c.tex), c.c[0]) == 0;
            case Op::TexBlend: return SDL_SetTextureBlendMode(get(c.tex), SDL_BlendMode(c.mode)) == 0;
            case Op::TexScale: return SDL_SetTextureScaleMode(get(c.tex), SDL_ScaleMode(c.mode)) == 0;
            case Op::Target: return SDL_SetRenderTarget(r, get(c.tex)) == 0;
            case Op::Clip: return SDL_RenderSetClipRect(r, c.hasDst ? &c.dst : nullptr) == 0;
            case Op::Viewport: return SDL_RenderSetViewport(r, c.hasDst ? &c.dst : nullptr) == 0;
            case Op::Scale: return SDL_RenderSetScale(r, c.sx, c.sy) == 0;
            case Op::Create: return (at(c.tex) = SDL_CreateTexture(r, c.format, c.access, c.w, c.h));
            case Op::FromSurface: return (at(c.tex) = SDL_CreateTextureFromSurface(r, c.surface));
            // SDL needs the length of a row in the given pixels. The recorded rows are as wide as
            // the rectangle, or as the whole texture if there is none: a rectangle 50 wide in a
            // 4-byte format gives 200, whatever the texture's width. The format comes from the
            // texture, since the call's line doesn't hold it.
            case Op::Update: {
                const int w = c.hasDst ? c.dst.w : 0;
                Uint32 format = 0;
                int tw = 0;
                SDL_QueryTexture(get(c.tex), &format, nullptr, &tw, nullptr);
                return SDL_UpdateTexture(get(c.tex), c.hasDst ? &c.dst : nullptr, c.pixels.data(),
                                         (c.hasDst ? w : tw) * bytesPerPixel(format)) == 0;
            }
            case Op::Destroy:
                SDL_DestroyTexture(get(c.tex));
                // finish reads this null: it keeps a texture made in the frame from being freed
                // twice, and it marks a kept one as gone.
                at(c.tex) = nullptr;
                return true;
        }
        return false;
    }

    // As the game paces its frames: at most 60 a second.
    void pace() {
        const double t = now();
        if (lastPresent > 0) {
            const double wait = lastPresent + 1.0 / 60.0 - t;
            // SDL_Delay takes whole milliseconds and the fraction is cut off. If the last call
            // ended 10 ms ago, 6.67 ms are left of the 16.67 and it sleeps for 6.
            if (wait > 0.0005) SDL_Delay(Uint32(wait * 1000.0));
        }
        // Taken after the sleep, so the next interval is measured from the end of this one.
        lastPresent = now();
    }
};

const char* blendName(int m) {
    switch (m) {
        case SDL_BLENDMODE_NONE: return "none";
        case SDL_BLENDMODE_BLEND: return "blend";
        case SDL_BLENDMODE_ADD: return "add";
        case SDL_BLENDMODE_MOD: return "mod";
        case SDL_BLENDMODE_MUL: return "mul";
        // Covers any other value, such as the modes made with SDL_ComposeCustomBlendMode, which
        // have no fixed number.
        default: return "custom";
    }
}

template <class Map>
std::string counts(const Map& m) {
    std::string out;
    for (auto& [k, n] : m) out += (out.empty() ? "" : ", ") + std::string(k) + " " + std::to_string(n);
    return out;
}

// Takes a copy because it sorts, and the caller's times must stay in round order. With an even
// count it averages the middle two: 3, 1, 2, 10 gives 2.5. No values give 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string list(const std::vector<double>& v) {
    std::string out;
    char buf[32];
    for (double x : v) {
        std::snprintf(buf, sizeof buf, "%s%.4f", out.empty() ? "" : ", ", x);
        out += buf;
    }
    return "[" + out + "]";
}

// Also serves as a marker: report compares a frame's note with this exact text to fill in
// same_picture. Anything added to the note, such as a count of failed calls, makes that false even
// if the pixels match.
const std::string kSame = "the picture is the game's, pixel for pixel";

// The frame just drawn against the game's picture of it.
std::string compare(SDL_Renderer* r, const std::vector<Uint8>& picture, int width) {
    std::vector<Uint8> px(picture.size());
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4) != 0)
        return std::string("the picture could not be read back: ") + SDL_GetError();
    long differ = 0;
    int worst = 0;
    for (std::size_t p = 0; p < px.size(); p += 4) {
        // A pixel counts once, by its worst channel. If its four bytes are 10, 20, 30, 255 in one
        // and 10, 22, 27, 255 in the other, d is 3 and differ goes up by one.
        int d = 0;
        for (int ch = 0; ch < 4; ++ch) d = std::max(d, std::abs(int(px[p + ch]) - int(picture[p + ch])));
        if (d) ++differ, worst = std::max(worst, d);
    }
    if (differ == 0) return kSame;
    return "the picture differs from the game's in " + std::to_string(differ) + " pixels (by up to " +
           std::to_string(worst) + " of 255)";
}

// The hints, window and renderer the game used (setup.txt); the window, for main to close.
SDL_Window* setUp(const std::filesystem::path& dir, Replay& replay) {
    SDL_Window* window = nullptr;
    std::ifstream in(dir / "setup.txt");
    if (!in) die("no " + (dir / "setup.txt").string() + ": did the game record anything?");
    // Lines are carried out in file order, and that order matters: a hint has to stand before the
    // window or renderer line it is meant to affect, since video starts and the objects are made
    // as those lines are read.
    for (std::string line; std::getline(in, line);) {
        Words w(line);
        if (w.w.empty()) continue;
        const std::string k = w.word();
        if (k == "hint") {
            const std::string name = w.word();
            SDL_SetHint(name.c_str(), w.rest().c_str());
        } else if (k == "window") {
            const int x = int(w.integer()), y = int(w.integer()), ww = int(w.integer()), wh = int(w.integer());
            const Uint32 flags = Uint32(w.integer());
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) die(std::string("no video: ") + SDL_GetError());
            window = SDL_CreateWindow("frame_replay", x, y, ww, wh, flags);
            if (!window) die(std::string("no window: ") + SDL_GetError());
        } else if (k == "renderer") {
            const int index = int(w.integer());
            const Uint32 flags = Uint32(w.integer());
            const std::string name = w.word();
            if (!window) die("setup.txt names a renderer before a window");
            replay.r = SDL_CreateRenderer(window, index, flags);
            SDL_RendererInfo info{};
            if (!replay.r || SDL_GetRendererInfo(replay.r, &info) != 0)
                die(std::string("no renderer: ") + SDL_GetError());
            // Times from one backend say nothing about another, so a different renderer from the
            // recorded one ends the run instead of giving misleading numbers.
            if (name != info.name) die("the game drew with " + name + ", this would with " + info.name);
        } else {
            die("an unknown line in setup.txt: " + line);
        }
    }
    if (!replay.r) die("setup.txt names no renderer");
    return window;
}

// The recorded frames in order, each with the picture the game made of it.
void readFrames(const std::filesystem::path& dir, const Replay& replay, std::vector<Frame>& frames,
                std::vector<std::vector<Uint8>>& pictures) {
    std::vector<std::pair<long, std::filesystem::path>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("frame-", 0) == 0 && e.path().extension() == ".txt")
            files.push_back({std::atol(n.c_str() + 6), e.path()});
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) die("no frames in " + dir.string());
    for (auto& [number, file] : files) {
        frames.push_back(parseFrame(file));
        const Frame& f = frames.back();
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(replay.r, &ow, &oh);
        // At another size, as when the window manager doesn't grant the one asked for, neither the
        // picture nor the cost could be compared.
        if (ow != f.outW || oh != f.outH)
            die("the game drew at " + std::to_string(f.outW) + "x" + std::to_string(f.outH) + ", this window is " +
                std::to_string(ow) + "x" + std::to_string(oh));
        pictures.push_back(readFile(f.picture));
        if (pictures.back().size() != std::size_t(ow) * oh * 4) die(f.picture + " has the wrong size");
    }
}

// Per frame: its draw and present times (ms) of every timed round, and whether its picture is the game's.
struct Timings {
    // The outer index is the frame's place in frames. Both inner lists get one entry per timed
    // round at the same moment, so report can add them up pair by pair.
    std::vector<std::vector<double>> draw, present;
    std::vector<std::string> pictureNotes;
};

Timings timeFrames(Replay& replay, const std::vector<Frame>& frames, const std::vector<std::vector<Uint8>>& pictures,
                   int repeats) {
    // The frames take turns, so that whatever else the machine does falls on all of them alike. The first second
    // is not timed: a new window draws slower at first on the GL renderers (under Xvfb, at least).
    const int untimed = std::max(3, int(60 / frames.size()));
    Timings t{std::vector<std::vector<double>>(frames.size()), std::vector<std::vector<double>>(frames.size()),
              std::vector<std::string>(frames.size())};
    for (int round = 0; round < untimed + repeats; ++round) {
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const Frame& f = frames[k];
            // Empties the event queue and ignores what was in it, so the window keeps answering
            // the system. It happens before the clock starts.
            for (SDL_Event e; SDL_PollEvent(&e);) {
            }
            replay.prepare(f);
            const double start = now();
            long failed = 0;
            for (const Call& c : f.calls) failed += !replay.run(c);
            // SDL may queue draw calls and send them later. Without this flush their cost would
            // move from the draw time into the present time.
            SDL_RenderFlush(replay.r);
            const double drawn = now();
            // The read-back falls between drawn and shown and would swell the present time, but
            // round 0 is never a timed one, since untimed is at least 3.
            if (round == 0) {
                t.pictureNotes[k] = compare(replay.r, pictures[k], f.outW);
                if (failed) t.pictureNotes[k] += "; " + std::to_string(failed) + " calls failed";
            }
            SDL_RenderPresent(replay.r);
            const double shown = now();
            replay.pace();
            replay.finish(f);
            if (round < untimed) continue;
            t.draw[k].push_back((drawn - start) * 1e3);
            t.present[k].push_back((shown - drawn) * 1e3);
        }
    }
    return t;
}

// A line per frame on stdout, and the JSON of the timings.
std::string report(const std::vector<Frame>& frames, const Timings& t) {
    std::string json = "{\"frames\": [";
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const Frame& f = frames[k];
        // What a reader checks the replay by: its calls, and the textures as the frame found them.
        std::map<std::string, int> kinds, formats, blends;
        double bytes = 0;
        for (const Call& c : f.calls) ++kinds[c.kind];
        for (const Snapshot& s : f.textures) {
            // SDL's names all begin with this prefix; stepping over it leaves, for example,
            // "ARGB8888".
            ++formats[SDL_GetPixelFormatName(s.format) + std::strlen("SDL_PIXELFORMAT_")];
            ++blends[blendName(s.blend)];
            bytes += double(s.pixels.size());
        }
        std::vector<double> cost;
        // Draw and present are added within each round before the median is taken, as medians
        // don't add up. Draws of 1, 2, 9 with presents of 9, 1, 2 total 10, 3, 11 with a median of
        // 10, while the separate medians are 2 and 2.
        for (std::size_t i = 0; i < t.draw[k].size(); ++i) cost.push_back(t.draw[k][i] + t.present[k][i]);
        std::printf(
            "frame %ld: %zu calls (%s); %zu textures, %.1f MB (%s; %s); %zu made in the frame; %s; "
            "draw+present median %.2f ms (draw %.2f, present %.2f)\n",
            f.number, f.calls.size(), counts(kinds).c_str(), f.textures.size(), bytes / 1e6, counts(formats).c_str(),
            counts(blends).c_str(), f.made.size(), t.pictureNotes[k].c_str(), median(cost), median(t.draw[k]),
            median(t.present[k]));
        for (const std::string& why : f.inexact) std::printf("frame %ld: not exact: %s\n", f.number, why.c_str());
        char head[160];
        // Only numbers and true or false go into the JSON, never the note's text, so nothing needs
        // escaping. The comma is put before every entry but the first.
        std::snprintf(head, sizeof head,
                      "%s\n  {\"frame\": %ld, \"calls\": %zu, \"textures\": %zu, \"same_picture\": %s, ",
                      k == 0 ? "" : ",", f.number, f.calls.size(), f.textures.size(),
                      t.pictureNotes[k] == kSame ? "true" : "false");
        json += head + std::string("\"draw_ms\": ") + list(t.draw[k]) + ", \"present_ms\": " + list(t.present[k]) + "}";
    }
    return json + "\n]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: frame_replay DIR REPEATS OUT.json\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Text that is not a number reads as 0 and becomes 1, so there is always at least one timed
    // round.
    const int repeats = std::max(1, std::atoi(argv[2]));

    Replay replay;
    SDL_Window* window = setUp(dir, replay);
    std::vector<Frame> frames;
    std::vector<std::vector<Uint8>> pictures;
    readFrames(dir, replay, frames, pictures);
    const Timings timings = timeFrames(replay, frames, pictures, repeats);
    const std::string json = report(frames, timings);
    // A Call has no destructor, so the surfaces are freed by hand, and only after the timing, as
    // each round uses them again. The pixels belong to the Call's vector and are not freed with
    // the surface.
    for (const Frame& f : frames)
        for (const Call& c : f.calls)
            if (c.surface) SDL_FreeSurface(c.surface);
    std::ofstream out(argv[3]);
    out << json;
    // Catches a file that didn't open as well as a write that failed, since either leaves the
    // stream in a failed state.
    if (!out.flush()) die(std::string("cannot write ") + argv[3]);
    // Destroying the renderer also frees the textures still held in replay.kept, so they are not
    // destroyed one by one. The renderer goes before its window.
    SDL_DestroyRenderer(replay.r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
