// Draws an engine's loaded scene into any SDL_Renderer: the window's and the offscreen one share this,
// so a headless screenshot is the picture the player would see.
//
// Screen units are the platform's screen pixels (origin bottom left, y up, as Camera::viewport gives them);
// they are scaled to the renderer's output size, which differs on high-DPI windows and offscreen surfaces.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/TextPool.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace mm {
class Engine;
class GameObject;
}  // namespace mm

namespace mm {
class ParticleSystem;
class Sprite;
}  // namespace mm

namespace mm::ui {
class Text;
}

namespace mm::sdl {

class Renderer {
public:
    // Both borrowed, and must outlive this. `drawnInto`: the surface of a software renderer not a window's.
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* drawnInto = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws one frame (letterbox bars, world, particles, UI); the caller presents. The same as plan
    // then execute.
    void draw(Engine& engine);
    // A box, in the label's box (0..1), that all of its glyphs and their outline stay inside, as the last frame
    // drew them; nullopt when it draws none.
    std::optional<Rect> inkBox(const GameObject& obj);
    // Works out the frame's drawing (and makes what it needs: textures of images and lines), drawing nothing yet.
    void plan(Engine& engine);
    // Whether the planned frame is the one last executed, to the pixel: then the screen can be left as it is.
    bool unchanged() const;
    // Draws the planned frame (with the overlay, when drawOverlay came after plan). `onlyChanged`: where the
    // output still holds the frame last executed (software), only the box of it that differs is drawn again.
    void execute(bool onlyChanged = false);
    // Software: the boxes of the output the last execute drew again, apart; nullopt: all of it.
    const std::optional<std::vector<SDL_Rect>>& lastChanged() const { return windowParts_; }
    // Screens of pixels the last executed frame drew.
    double lastFill() const { return fill_; }
    // The images the scene shown now and the scenes that may follow it name: decoded ahead, the rest freed, and
    // with them their copies (a texture made later may have the same address). The copies the scene has made in
    // its first frames stay.
    void wantImages(const std::vector<std::string>& sprites) {
        for (SDL_Texture* t : textures_->want(sprites)) forgetScaled(t);
        dropText(sceneFrame_);  // the lines only the last scene showed go with its images
        ++generation_;
    }
    // Waits until the wanted images are textures.
    void finishImages() { textures_->finishAll(); }
    // Makes textures of the images of the engine's objects, shown or hidden, and warms the drawing up (before a
    // first frame).
    void prepareShown(Engine& engine);
    // The labels a scene built ahead shows first (`roots`, not in the engine yet): rendered now, on every core, and
    // kept until a scene comes.
    void prepareLabels(const std::vector<std::shared_ptr<GameObject>>& roots);
    // Draws once, out of sight, every kind of draw a frame makes, so that none costs its first time in a frame
    // (RendererWarmUp.cpp, with prepareShown).
    void warmUp();
    // The renderer lost its render targets' pictures (SDL_RENDER_TARGETS_RESET) or, `allTextures`, every texture
    // (SDL_RENDER_DEVICE_RESET, as an Android app coming back may): what was made is made again as it is drawn.
    void deviceReset(bool allTextures);
    // Lines of figures over the top left of the frame, on a dark box (the F3 overlay), after plan.
    void drawOverlay(const std::vector<std::string>& lines);
    // Reads back what draw() left in the output as a PNG; false with a message when it can't.
    bool savePNG(const std::filesystem::path& file, std::string& error);
    Vec2 outputSize() const;
    // Lines of text made into textures so far: work some frame, or a frame ahead, paid for.
    std::size_t linesMade() const { return linesMade_; }

    // A frame's SDL calls as records, written down while it is worked out and made at the end (RendererCalls.cpp).
    struct Call {
        enum class Kind : Uint8 { Clip, Clear, Copy, CopyEx, Fill, Geometry } kind = Kind::Clip;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        bool wholeSource = false;
        SDL_FRect dst{};
        SDL_Color color{};  // a copy's colour and alpha mods; a fill's or clear's colour
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        bool setBlend = false;  // a copy sets its texture's blend mode; a fill always sets the renderer's
        bool nearest = false;   // a copy stretched by the nearest pixel, its texture smooth again after
        bool direct = false;    // a see-through fill mixed into the software frame by blendFill
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool clipped = false;  // Clip: the clip from here on
        SDL_Rect clip{};
        SDL_FRect cover{};  // the part the call surely paints over, output pixels (empty: none)
        int from = 0, count = 0, indexFrom = 0, indexCount = 0;  // Geometry: its vertices and indices
        bool operator==(const Call& o) const;
    };
    // Pixel boxes as [x0, x1) x [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
        Box cut(const Box& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
        bool within(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    };

    // The colour of the bars around a letterboxed camera view.
    static constexpr SDL_Color kBarColor{16, 16, 20, 255};

private:
    // ---- Drawing order (Renderer.cpp)
    // A piece of image placed on screen: unit square (u, v in 0..1, v up) mapped by origin + u * ax + v * ay.
    struct Placement {
        Vec2 origin, ax, ay;  // screen units
    };
    const Texture& texture(const std::string& sprite);
    // `uv` is the part of the image shown (0..1, v up); `offset` scrolls the image within it, wrapping.
    void drawImage(const Texture& tex, const Placement& at, Rect uv, Vec2 offset, Color color);
    // What the camera shows, in drawing order: sprites on screen and particle systems (those marked overUI go
    // over the pages, the others under them).
    struct WorldItem {
        int order;
        const Sprite* sprite;
        const ParticleSystem* particles;
        Placement at;        // sprites: the whole image on screen
        Rect box;            // screen units
        const Texture* tex;  // sprites
    };
    struct World {
        bool shown = false, overUI = false;
        bool covered = false;  // an opaque sprite fills the view: no background under it
        Rect viewport, view;
        Color background;
        std::vector<WorldItem> items;
    };
    World collectWorld(Engine& engine, bool overUI);
    void drawWorld(const World& world);
    void noteDrawn(const std::string& sprite, const Placement& at);
    void drawParticles(const ParticleSystem& ps, Rect viewport, Rect view);
    void drawImageElement(const GameObject& obj);
    // A fan from polygon[0] over the unit square of `at`; u, v are also texture coordinates.
    void drawPolygon(const Texture& tex, const Placement& at, const std::vector<Vec2>& polygon, Color color);
    void fillRect(Rect screenBox, Color color);
    // The part of a copy of `tex` to `dst` that hides what is under it (its art's solid box, drawn whole).
    static SDL_FRect paintedOver(const Texture& tex, const SDL_FRect& dst, bool wholeImage, Color color);
    // The screen units and output pixels per unit of the frame about to be drawn.
    void measureScreen(Engine& engine);
    SDL_FRect toPixels(Rect screenBox) const;
    SDL_FPoint toPixels(Vec2 screen) const;

    // ---- The frame's calls (RendererCalls.cpp)
    void callClip(const SDL_Rect* clip);
    void callClear(SDL_Color color);
    void callCopy(Call call);
    void callGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // The clip each of `calls` is made under.
    std::vector<Box> clipsOf(const std::vector<Call>& calls) const;
    // The calls that later ones hide: under opaque draws, alone or together.
    std::vector<bool> hiddenCalls() const;
    // Software: boxes of the output, apart, where the planned calls' picture may differ from the drawn ones',
    // when the two differ call by call and not in most of the frame; nullopt otherwise.
    std::optional<std::vector<SDL_Rect>> changedBoxes() const;
    // The boxes the planned and the drawn calls touch where the two lists part; nullopt where a clip changed.
    std::optional<std::vector<Box>> changedCalls(const std::vector<Box>& clips) const;
    // Joins boxes that meet (at most a few are left) and grows them over the draws a clip can't cut exactly.
    void settle(std::vector<Box>& boxes, const std::vector<Box>& clips) const;
    // Makes the planned calls but the hidden ones, all or `within` a box; the screens of pixels drawn.
    double runCalls(const std::vector<bool>& hidden, const SDL_Rect* within);
    // One of them, under `clipBox`, in the frame's part `screen`; the pixels drawn.
    double runCall(const Call& c, const Box& clipBox, const SDL_Rect* within, const Box& screen);
    // GPU, in a window: the kept frame, made or made again at the output's size; false where there is none.
    bool keepFrame();

    // ---- Turned draws that share their turn (RendererTurned.cpp)
    // Software: SDL turns every turned draw apart, into surfaces of its own. Those of a frame that differ only
    // in where they go and in their colour (a swinging grid's buttons, locks and stars turn as one) are turned
    // once into a scratch texture and copied from there: the same pixels, for a fraction of the work.
    struct TurnKey {
        SDL_Texture* texture;
        SDL_Rect src;
        float w, h;
        double angle;
        SDL_RendererFlip flip;
        bool operator==(const TurnKey& o) const;
    };
    struct TurnHash {
        std::size_t operator()(const TurnKey& k) const;
    };
    struct SharedTurn {
        SDL_Texture* scratch = nullptr;  // nullptr: not turned yet this frame
        SDL_Rect turned{};               // the part of the scratch the turn may have drawn
        int x = 0, y = 0;                // where the draw's own box went in the scratch
    };
    static TurnKey turnKeyOf(const Call& c);
    // The turns the frame's shown calls share (two or more of them).
    void findSharedTurns(const std::vector<bool>& hidden);
    // Draws c from its shared turn; false where it shares none (it is then drawn as it is).
    bool drawSharedTurn(const Call& c);
    bool makeTurn(const Call& c, SharedTurn& turn);
    void releaseScratches(bool all);
    std::unordered_map<TurnKey, SharedTurn, TurnHash> turns_;
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int side = 0;
        unsigned lastUsed = 0;
        bool taken = false;  // this frame
    };
    std::vector<Scratch> scratches_;

    // ---- What hides what (RendererOcclusion.cpp)
    // A UI element whose opaque image hides all of `screen`.
    bool coversScreen(const GameObject& obj, const Rect& screen);
    // The part of a UI element's image that hides what was drawn before it (unfaded, unfilled, the box of its
    // art that is solid); nullopt when it hides nothing.
    std::optional<ui::ScreenPlacement> coverOf(const GameObject& obj);
    // ui[from..] less the elements drawn wholly under the cover of one after them: a locked level's number
    // under its lock makes no glyphs and no draws.
    std::vector<GameObject*> uncovered(const std::vector<GameObject*>& ui, std::size_t from);
    bool hiddenBy(const GameObject& obj, const std::vector<ui::ScreenPlacement>& covers);
    bool inside(const ui::ScreenPlacement& cover, const ui::ScreenPlacement& drawn) const;

    // ---- Labels and the cache of their lines (RendererText.cpp)
    void drawTextElement(const GameObject& obj);
    // Where a label goes and the lines, size and outline its glyphs are made at; nullopt when it shows nothing.
    struct TextLayout {
        Placement placed;
        float w = 0, h = 0, pxPerUnit = 1;
        std::vector<std::string> lines;
        int px = 0, outline = 0;  // the glyphs' size and outline, in their own pixels
        float glyphScale = 1;     // output pixels per glyph pixel: below 1 while the label's size changes
    };
    // `ahead`: of a scene not shown yet, whose sizes are not tracked.
    std::optional<TextLayout> layoutText(const GameObject& obj, bool ahead = false);
    // Where each line goes in the label's box (its left and bottom, along the label's axes, screen units), from
    // the lines' widths and the line height (screen units).
    static std::vector<Vec2> linePlaces(const TextLayout& layout, const ui::Text& text,
                                        const std::vector<float>& widths, float lineH);
    // Renders, all at once on every core, the lines of `ui` that have no texture yet.
    void prepareText(const std::vector<GameObject*>& ui);
    // The lines of the labels on objs[from..] that have no texture yet, and keeping them once rendered (taking
    // their surfaces; a line without one is left out). `ahead`: of a scene to come, which keeps the lines it
    // needs, made now or before, until it has come.
    std::vector<TextPool::Job> missingLines(const std::vector<GameObject*>& objs, std::size_t from, bool ahead = false);
    void keepLines(std::vector<TextPool::Job>& jobs, bool ahead = false);
    static std::string textKey(const std::string& font, int px, int outline, const std::string& line);
    // A line of text as a white texture (tinted when drawn), cached; nullptr when the font is missing.
    const Texture* lineTexture(const std::string& font, int pixelSize, int outline, const std::string& line);
    TTF_Font* font(const std::string& name, int pixelSize, int outline);
    void evictText();
    // Lines last drawn before that frame, but those made for a scene to come; and then the big pages few of
    // whose lines are left.
    void dropText(unsigned usedBefore);
    void dropSparsePages();
    // The largest size up to px at which every line fits widthPx output pixels.
    int fittingSize(const std::string& font, int px, const std::vector<std::string>& lines, float widthPx);

    // ---- Software copies at the drawn size (RendererScaled.cpp)
    // Software rendering: a copy of part of an image at the whole-pixel size it is drawn at, so that drawing it
    // is a plain copy rather than a stretch each frame; nullptr where it is drawn at its own size, or hasn't
    // kept the same size since the last frame.
    SDL_Texture* scaledCopy(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst);
    // Software: an upright scrolling image (`off` its offset, wrapped) as parts of one copy of it at its drawn
    // size, side by side in whole pixels; false where it can't be (the copy isn't made yet).
    bool drawScrolling(const Texture& tex, const Placement& at, Rect uv, Vec2 off, const Call& copy, Color color);
    // Software: cuts a stretched draw to the part inside the output; false when none of it is.
    bool onScreen(SDL_Rect& src, SDL_FRect& dst) const;
    // Drops the copies made from `source`; with nullptr, those not drawn lately.
    void forgetScaled(SDL_Texture* source);
    void dropScaled();  // all of them, now

    void makeBasics();    // the placeholder and the white box
    void dropTextures();  // every texture this renderer made

    SDL_Renderer* renderer_;
    SDL_Surface* drawnInto_;
    std::vector<Call> calls_, drawnCalls_;  // planned, and last executed
    std::vector<SDL_Vertex> vertices_, drawnVertices_;
    std::vector<int> indices_, drawnIndices_;
    Vec2 drawnOutput_{0, 0};
    // Bumped when textures may go (a new want list): a texture made after may have a drawn one's address.
    unsigned generation_ = 0, drawnGeneration_ = ~0u;
    double fill_ = 0;
    std::optional<std::vector<SDL_Rect>> changed_, windowParts_;
    // GPU: the frame is drawn into a texture kept from frame to frame and copied to the screen, whose buffer is
    // undefined after each present; so a frame that changed in a part draws that part again, and the copy.
    SDL_Texture* kept_ = nullptr;
    Vec2 keptSize_{0, 0};
    bool keptValid_ = false;  // it holds the frame last executed
    Vec2 screen_{1, 1};       // screen units of the frame being drawn
    Vec2 scale_{1, 1};        // output pixels per screen unit
    Texture placeholder_;
    Texture white_;  // plain colour boxes
    std::unique_ptr<TextureCache> textures_;
    TextPool textPool_;  // before the texts it makes and the fonts it keeps
    struct CachedText {
        Texture tex;  // part of a texture several lines share
        unsigned lastUsed = 0;
        std::shared_ptr<SDL_Texture> owner;
        bool ahead = false;  // made for a scene still to come: not let go before it has
    };
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<std::shared_ptr<SDL_Texture>> retiredPages_;  // pages let go, kept until the next frame's plan
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pageScratch_{nullptr, SDL_FreeSurface};  // keepLines
    struct LabelSize {
        int px = 0;                      // its glyphs' size, as laid out
        unsigned changed = 0, seen = 0;  // frames
    };
    static constexpr unsigned kSettleFrames = 12;  // after its last change, a label is drawn at its own size
    std::unordered_map<const GameObject*, LabelSize> labelSizes_;
    unsigned frame_ = 0;
    std::size_t linesMade_ = 0;

    bool software_ = false;
    struct ScaledKey {
        SDL_Texture* source;
        int x, y, w, h;      // the part of the source
        int drawnW, drawnH;  // its size on screen
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = std::hash<const void*>()(k.source);
            for (int v : {k.x, k.y, k.w, k.h, k.drawnW, k.drawnH}) h = h * 1000003u ^ std::size_t(unsigned(v));
            return h;
        }
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        unsigned lastUsed = 0;
    };
    static constexpr unsigned kKeepScaledFrames = 30;
    static constexpr double kCopySeconds = 0.0015;  // of a frame, at most, spent making copies
    unsigned copiesFrom_ = 0;  // no copies are made, nor images decoded ahead uploaded, in frames before this
    unsigned scenesSeen_ = 0;  // Engine::scenesLoaded() at the last frame
    unsigned sceneFrame_ = 0;  // the frame the scene shown came in
    double copySeconds_ = 0;   // spent on copies in this frame
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
    struct DrawnSize {
        unsigned frame = 0;
        int w = 0, h = 0;
    };
    std::unordered_map<ScaledKey, DrawnSize, ScaledHash> lastSize_;  // by part of a source (drawn size 0)
};

}  // namespace mm::sdl
