// The autoplayer at the calculator checkout: an item at a time, keyed, confirmed and bagged.
#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "autoplay/GrownUpTask.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene_data/SceneData.h"
#include "platform/ui/Text.h"

namespace mm::autoplay {

void Autoplayer::counter() {
    if (pages() || payment()) return;
    const std::string calc = "CounterCanvas/Counter/Calculator/";

    GameObject* item = itemAtTill();
    if (!item) return wait(0.05f, "waiting for the next item");
    auto at = sight_.point(*item);
    if (confirmedItem_.lock().get() == item) {
        GameObject* bag = sight_.shown("Bag");
        auto bagAt = bag ? sight_.box(*bag) : std::nullopt;
        if (!bagAt) return rest(0.1f, "waiting for the bag");
        if (clumsy()) return;
        doing_ = "bagging " + item->name();
        if (chance()) {
            ++tally_.mistakes;
            // Let go beside the bag: the item goes back to the belt.
            const Vec2 beside{bagAt->max.x + bagAt->size().x * 0.8f, bagAt->max.y + bagAt->size().y * 0.8f};
            if (sight_.onScreen(beside)) return drag(*at, beside, item->name() + " beside the bag");
        }
        return drag(*at, bagAt->center(), item->name() + " into the bag");
    }
    if (GameObject* tag = item->child("tag")) return scan(*item, *tag);
    if (plusTried_.lock().get() == item) {
        // Plus takes every price but the last: when the display didn't take the "+", equal is the key.
        plusTried_.reset();
        confirmedItem_ = item->weak();
        const std::string shown = sight_.label(calc + "UserAreaText");
        if (!shown.empty() && shown.back() == '+') return rest(0.05f, "price confirmed");
        doing_ = "confirming the last price";
        return tapButton(calc + "Button (Equal)");
    }
    if (keyedItem_.lock().get() == item) {
        // The hand shows up at the calculator once the keyed price is right.
        keyedItem_.reset();
        if (!sight_.shown("CounterCanvas/Counter/Indicator")) {
            doing_ = "clearing the calculator";
            if (++wrongTries_ > 3) return rest(1.f, "the hand doesn't show for " + item->name());
            return tapButton(calc + "Button (Clear)");
        }
        wrongTries_ = 0;
        plusTried_ = item->weak();
        doing_ = "confirming the price";
        return tapButton(calc + "Button (Plus)");
    }
    if (clumsy()) return;
    if (chance()) {
        // Straight for the bag before the price is in: the item stays on the belt.
        ++tally_.mistakes;
        GameObject* bag = sight_.shown("Bag");
        auto bagAt = bag ? sight_.point(*bag) : std::nullopt;
        if (bagAt && at) return drag(*at, *bagAt, item->name() + " to the bag before its price");
    }
    const bool wrong = chance();
    if (wrong) ++tally_.mistakes;
    keyPrice(*item, wrong);
}

}  // namespace mm::autoplay
