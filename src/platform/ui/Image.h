// A sprite in its element's rectangle: tinted, optionally keeping its aspect, optionally partly filled.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace mm::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the fill starts. Auto: left for horizontal, bottom for vertical, top for radial.
enum class FillOrigin { Auto, Left, Right, Bottom, Top };

class Image : public Component {
    MM_COMPONENT(Image)
public:
    std::string sprite;           // "sprite": asset name, e.g. "ui/btn_play"; empty draws a plain colour box
    Color color;                  // "color"
    bool preserveAspect = false;  // "preserveAspect": the image's aspect, fitted and centred in the rect
    FillMethod fillMethod = FillMethod::None;  // "fillMethod": "none" | "horizontal" | "vertical" | "radial360"
    FillOrigin fillOrigin = FillOrigin::Auto;  // "fillOrigin": "auto" | "left" | "right" | "bottom" | "top"
    bool fillClockwise = true;                 // "fillClockwise", radial only
    float fillAmount = 1;                      // "fillAmount", 0..1
    bool raycastTarget = true;                 // "raycastTarget": taps on it stop here (and go to its button, if any)

    // The visible part of the image, as a polygon in the unit square (u, v in 0..1, v up); see fillPolygon.
    std::vector<Vec2> visiblePolygon() const;
    void reflect(Reflect& r) override;
};

// The visible part of a filled image in the unit square (u, v in 0..1, v up), in order around its edge, to be
// drawn as a triangle fan from vertex 0; u, v are both the position in the drawn rectangle and the texture coordinate.
// Empty when nothing shows; the four corners (0,0) (1,0) (1,1) (0,1) when all of it does.
// Radial polygons start with the centre (0.5, 0.5), so the fan is right for any amount.
std::vector<Vec2> fillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount);
// The size of an image of imageSize fitted inside box, keeping its aspect.
Vec2 fitAspect(Vec2 box, Vec2 imageSize);
// Where the image is drawn: its element's placement, narrowed when preserveAspect (pixel size from the asset).
std::optional<ScreenPlacement> imagePlacement(const Image& image);
// The colour to draw with: the image's colour times the tint of a Button on the same object (grey when it is
// not interactable, darker while pressed).
Color drawColor(const Image& image);

}  // namespace mm::ui
