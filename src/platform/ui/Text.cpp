/*
 * Holds a label's scene fields and the two calculations needed to place it: where a text block
 * sits in its box, and how large its font is in screen pixels. Both depend only on their arguments
 * and the element's current layout.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EnumField.h"

namespace mm::ui {

void Text::reflect(Reflect& r) {
    r.field("text", text);
    r.field("textId", textId);
    r.field("font", font);
    r.field("fontSize", fontSize);
    r.field("color", color);
    reflectEnum(r, "alignment", alignment,
                {{HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"}});
    reflectEnum(r, "verticalAlignment", verticalAlignment,
                {{VAlign::Top, "top"}, {VAlign::Middle, "middle"}, {VAlign::Bottom, "bottom"}});
    r.field("outlineWidth", outlineWidth);
    r.field("outlineColor", outlineColor);
    r.field("raycastTarget", raycastTarget);
    r.field("shrinkToFit", shrinkToFit);
}

Vec2 alignText(Rect box, Vec2 textSize, HAlign h, VAlign v) {
    const float fx = h == HAlign::Left ? 0.f : h == HAlign::Center ? 0.5f : 1.f;
    const float fy = v == VAlign::Bottom ? 0.f : v == VAlign::Middle ? 0.5f : 1.f;
    // Negative when the text is larger than the box, and the overflow then follows the alignment:
    // 140 wide text centred in a 100 wide box starts 20 to the left of it.
    const Vec2 room = box.size() - textSize;
    return {box.min.x + room.x * fx, box.min.y + room.y * fy};
}

int screenFontSize(const Text& text) {
    const float scale = text.gameObject() ? screenScale(*text.gameObject()) : 1.f;
    // Outside a canvas screenScale is 0, so the lower bound of 1 decides; a label with no object
    // uses factor 1.
    return std::max(1, int(std::lround(text.fontSize * scale)));
}

}  // namespace mm::ui
