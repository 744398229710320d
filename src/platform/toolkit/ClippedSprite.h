// Sprites shown in part: the loading bar reveals its fill from the left by narrowing the Sprite's clip.
//
// Sprite::clip is the part of the image shown, in the image's own 0..1 coordinates (bottom left origin). The part
// stays where it is in the whole sprite: a bar clipped to half its width shows its left half in place, it is not
// stretched over the whole size. clippedLocalRect gives that place; clippedBounds is the world box around it
// (Sprite::bounds is the box around the whole sprite, which colliders and the camera locator use).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Components.h"
#include "platform/core/Math.h"

namespace mm {

// The shown part of a sprite in its object's local frame (world units before the object's scale, origin at the
// sprite's centre), with flipX taken into account.
Rect clippedLocalRect(const Sprite& sprite);
// The world box around the shown part.
Rect clippedBounds(const Sprite& sprite);
// A clip that keeps `width` and `height` (0..1, clamped) of the image, growing from the left (or right) and the
// bottom (or top).
Rect clipRect(float width, float height, bool fromRight = false, bool fromTop = false);

// Keeps the Sprite on its object clipped to clipWidth x clipHeight; the loading bar calls setClipWidth.
class ClippedSprite : public Component {
    MM_COMPONENT(ClippedSprite)
public:
    float clipWidth = 1;     // "clipWidth", 0..1
    float clipHeight = 1;    // "clipHeight", 0..1
    bool fromRight = false;  // "fromRight": the kept part is the right-hand side
    bool fromTop = false;    // "fromTop": the kept part is the top

    void setClipWidth(float w);
    void setClipHeight(float h);
    // Writes the clip into the Sprite on the same object (done on every change and when it becomes active).
    void apply();
    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;
};

}  // namespace mm
