/*
 * Turns a kept width and height into the Sprite's clip rectangle, and works out where that clipped
 * part lies in the object's frame and in the world. ClippedSprite holds the two fractions and
 * pushes them through apply() into the Sprite beside it, so a clip written there by other code
 * lasts until the next apply().
 */
#include "platform/toolkit/ClippedSprite.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace mm {

Rect clipRect(float width, float height, bool fromRight, bool fromTop) {
    const float w = std::clamp(width, 0.f, 1.f), h = std::clamp(height, 0.f, 1.f);
    // With fromRight and a width of 0.25, x runs from 0.75 to 1.
    const Vec2 min{fromRight ? 1 - w : 0.f, fromTop ? 1 - h : 0.f};
    return {min, min + Vec2{w, h}};
}

Rect clippedLocalRect(const Sprite& sprite) {
    const Vec2 size = sprite.worldSizeUnscaled();
    Rect c = sprite.clip;
    // Mirroring swaps the x ends so that min stays below max: 0..0.25 becomes 0.75..1.
    if (sprite.flipX) c = {{1 - c.max.x, c.min.y}, {1 - c.min.x, c.max.y}};
    return {(c.min - Vec2{0.5f, 0.5f}) * size, (c.max - Vec2{0.5f, 0.5f}) * size};
}

Rect clippedBounds(const Sprite& sprite) {
    if (!sprite.gameObject()) return {};
    const GameObject& o = *sprite.gameObject();
    const Rect l = clippedLocalRect(sprite);
    // Starts from a real corner, as an empty Rect would pull the world origin into the box.
    Rect r{o.transformPoint(l.min), o.transformPoint(l.min)};
    r.include(o.transformPoint({l.max.x, l.min.y}));
    r.include(o.transformPoint(l.max));
    r.include(o.transformPoint({l.min.x, l.max.y}));
    return r;
}

void ClippedSprite::setClipWidth(float w) {
    clipWidth = std::clamp(w, 0.f, 1.f);
    apply();
}

void ClippedSprite::setClipHeight(float h) {
    clipHeight = std::clamp(h, 0.f, 1.f);
    apply();
}

void ClippedSprite::apply() {
    if (!gameObject()) return;
    if (auto* s = gameObject()->get<Sprite>()) s->clip = clipRect(clipWidth, clipHeight, fromRight, fromTop);
}

void ClippedSprite::reflect(Reflect& r) {
    r.field("clipWidth", clipWidth);
    r.field("clipHeight", clipHeight);
    r.field("fromRight", fromRight);
    r.field("fromTop", fromTop);
    apply();  // scene data (or a tool) may just have changed them
}

void ClippedSprite::onActivityChanged(bool nowActive) {
    if (nowActive) apply();
}

}  // namespace mm
