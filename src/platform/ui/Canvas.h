// Screen-space UI: a Canvas on a root object and the rectangles of the elements under it.
//
// Canvas space is in reference pixels with the origin at the centre of the screen, y up. The canvas scales
// reference pixels to screen pixels by one factor (see ScaleMode), so the canvas area is the whole screen
// expressed in reference pixels: on a wider screen than the reference it is wider, never cropped.
// The canvas object's own transform is ignored: the canvas is the screen.
//
// An element is any object under a canvas. Its rectangle:
//   centre = the parent's anchor point (anchor in 0..1 of the parent's rect; (0.5, 0.5), the centre, by default)
//            + the object's local position (reference pixels, in the parent's rotated and scaled frame)
//   size   = UIRect::size, or the parent's size plus UIRect::size when stretch is on, or the parent's size
//            for an object without a UIRect (a plain group fills its parent)
//   the object's local rotation (degrees, counter-clockwise) and scale turn and scale it about its centre,
//   and apply to its children too.
// Example: a pause button at anchor (1, 1), position (-70, -70) sits 70 px in from the top right corner on any
// aspect. A page scaled to 0 has no area: it draws nothing and is never hit.
//
// What lies directly on the canvas and doesn't stretch is placed in the screen's safe area (Platform::safeArea:
// the screen less a notch and round corners), so anchors keep controls clear of them; what stretches (a
// backdrop, a dim) fills the whole screen.
//
// Screen pixels have the origin at the bottom left, y up, like Input and Camera::viewport.
#pragma once
#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mm {
class GameObject;
}

namespace mm::ui {

// How reference pixels scale to the screen: by the width ratio, the height ratio, or the smaller of the two
// (the whole reference area fits inside the screen, bars of extra canvas around it, like the world camera).
enum class ScaleMode { Fit, MatchWidth, MatchHeight };

class Canvas : public Component {
    MM_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1200, 800};   // "referenceResolution"
    ScaleMode scaleMode = ScaleMode::Fit;  // "scaleMode": "fit" | "width" | "height"
    int sortingOrder = 0;                  // "sortingOrder": higher draws above and is hit first; all above the world

    // Screen pixels per reference pixel.
    static float scaleFor(Vec2 screen, Vec2 reference, ScaleMode mode);
    float scale() const;               // for the platform's screen now
    Vec2 size() const;                 // the canvas area in reference pixels (the screen / scale)
    Rect referenceScreenRect() const;  // where the reference area lies on the screen, in screen pixels
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;
    // Through the main camera; nullopt without one.
    std::optional<Vec2> worldToCanvas(Vec3 world) const;
    std::optional<Vec3> canvasToWorld(Vec2 canvas) const;

    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;
};

// Size and anchoring of an element; optional (see the top of this file).
class UIRect : public Component {
    MM_COMPONENT(UIRect)
public:
    Vec2 size{100, 100};      // "size", reference pixels; with stretch, added to the parent's size
    Vec2 anchor{0.5f, 0.5f};  // "anchor", in 0..1 of the parent's rect: (0, 1) top left, (1, 0) bottom right
    bool stretch = false;     // "stretch": fill the parent, size being the margin added (negative: inset)

    void reflect(Reflect& r) override;
};

// A rectangle on screen as the unit square mapped by origin + u * ax + v * ay (u, v in 0..1, v up):
// origin is the element's bottom left corner, ax runs along its width, ay along its height (screen pixels).
// Rotation, scale and the canvas scale are all in ax and ay.
struct ScreenPlacement {
    Vec2 origin{0, 0}, ax{0, 0}, ay{0, 0};
    Vec2 at(Vec2 uv) const { return origin + uv.x * ax + uv.y * ay; }
    Vec2 center() const { return at({0.5f, 0.5f}); }
    // Bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners() const { return {at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1})}; }
    float rotationDegrees() const;     // of ax, counter-clockwise from the screen's x axis
    bool contains(Vec2 screen) const;  // false for a collapsed (zero-area) placement
    // The sub-rectangle uv (0..1 of this one, v up) as a placement of its own.
    ScreenPlacement sub(Rect uv) const;
};

// The nearest Canvas at or above obj (enabled or not); nullptr for an object outside any canvas.
Canvas* canvasOf(const GameObject& obj);
// Where the element's rectangle is on screen; nullopt outside a canvas.
std::optional<ScreenPlacement> screenPlacement(const GameObject& obj);
// The screen box around the (possibly turned) rectangle, screen pixels, origin bottom left; empty outside a canvas.
Rect screenRect(const GameObject& obj);
// The element's size in reference pixels before its own and its parents' scale.
Vec2 elementSize(const GameObject& obj);
// Screen point to the element's local frame (reference pixels, origin at its centre); nullopt when outside a
// canvas or collapsed.
std::optional<Vec2> screenToLocal(const GameObject& obj, Vec2 screen);
// Screen pixels per reference pixel at this element (canvas scale times the element's and its parents' scale,
// taken along its width); what a font size is multiplied by.
float screenScale(const GameObject& obj);

}  // namespace mm::ui
