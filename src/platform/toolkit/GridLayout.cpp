/*
 * Places an object's active children in cells, left to right and then downwards, and sizes their
 * sprites to fit. A Late phase system calls arrange() on enabled grids, so positions and sizes
 * that other code gives those children are overwritten.
 */
#include "platform/toolkit/GridLayout.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"

namespace mm {

namespace {
void arrangeAll(float) {
    Engine::get().forEachObject([](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* g = o.get<GridLayout>(); g && g->enabled()) g->arrange();
    });
}
}  // namespace

void GridLayout::onActivityChanged(bool nowActive) {
    if (nowActive) Engine::get().addSystem(FramePhase::Late, "grid-layout", arrangeAll);
}

void GridLayout::arrange() {
    int index = 0;
    // Zero or negative columns count as one, which keeps the division below valid.
    const int cols = std::max(columns, 1);
    for (auto& child : gameObject()->children()) {
        // Skipped children use up no index, so later ones close the gap.
        if (!child->activeSelf() || child->destroyPending()) continue;
        const int col = index % cols, row = index / cols;
        const Vec3 p = child->localPosition();
        child->setLocalPosition({(cellSize.x + spacing.x) * float(col), -(cellSize.y + spacing.y) * float(row), p.z});
        if (auto* s = child->get<Sprite>(); s && !s->sprite.empty()) {
            if (auto px = Assets::imageSize(s->sprite); px && px->x > 0 && px->y > 0) {
                // The smaller ratio fits both sides: a 200 x 100 image in a 0.8 cell gets 0.004 *
                // 0.9 = 0.0036, so 0.72 x 0.36.
                const float k = std::min(cellSize.x / px->x, cellSize.y / px->y) * padding;
                s->size = *px * k;
            } else {
                s->size = cellSize * padding;
            }
        }
        ++index;
    }
}

void GridLayout::reflect(Reflect& r) {
    r.field("cellSize", cellSize);
    r.field("spacing", spacing);
    r.field("columns", columns);
    r.field("padding", padding);
}

}  // namespace mm
