// A text label in its element's rectangle.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mm {
class GameObject;
}

namespace mm::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Component {
    MM_COMPONENT(Text)
public:
    std::string text;                           // "text"; lines split at '\n'
    std::string textId;                         // "textId": the text comes from the language's table (Texts.h)
    std::string font = "DejaVuSans-Bold";       // "font": assets/fonts/<font>.ttf
    float fontSize = 32;                        // "fontSize", reference pixels (line height)
    Color color{0, 0, 0, 1};                    // "color"
    HAlign alignment = HAlign::Center;          // "alignment": "left" | "center" | "right"
    VAlign verticalAlignment = VAlign::Middle;  // "verticalAlignment": "top" | "middle" | "bottom"
    float outlineWidth = 0;                     // "outlineWidth", reference pixels; 0: no outline
    Color outlineColor{0, 0, 0, 1};             // "outlineColor"
    bool raycastTarget = false;                 // "raycastTarget": a label blocks taps only when asked
    bool shrinkToFit = false;                   // "shrinkToFit": a line wider than the rect is drawn smaller to fit

    void setText(std::string t) { text = std::move(t); }
    void reflect(Reflect& r) override;
};

// Where a block of text of `textSize` goes in `box` (both in the same units): its bottom left corner.
Vec2 alignText(Rect box, Vec2 textSize, HAlign h, VAlign v);
// The font size in screen pixels for a label on that object (fontSize times screenScale), at least 1.
int screenFontSize(const Text& text);

}  // namespace mm::ui
