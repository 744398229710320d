// Lays the active children of its object out in rows of cells, as entries come and go
// (the shop floor's demand panel). Children with a Sprite are sized to fit their cell, aspect kept.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mm {

class GridLayout : public Component {
    MM_COMPONENT(GridLayout)
public:
    Vec2 cellSize{0.8f, 0.8f};  // local units
    Vec2 spacing{0.1f, 0.1f};
    int columns = 5;
    float padding = 0.9f;  // share of the cell a fitted sprite may fill

    // Places the children now; the engine also does it every frame.
    void arrange();
    void reflect(Reflect& r) override;

protected:
    void onActivityChanged(bool nowActive) override;
};

}  // namespace mm
