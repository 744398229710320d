// The autoplayer at the calculator checkout: an item at a time, keyed, confirmed and bagged.
#include "autoplay/Autoplayer.h"
#include "autoplay/Places.h"

namespace mm::autoplay {

void Autoplayer::counter() {
    if (pages() || change() || payment()) return;

    const auto item = itemAtTill();
    if (!item) return wait(0.05f, "waiting for the next item");
    auto at = item->at();
    if (confirmedItem_.same(*item)) {
        const auto bag = sight_.shown(place::bag);
        auto bagAt = bag ? bag->box : std::nullopt;
        if (!bagAt) return rest(0.1f, "waiting for the bag");
        if (clumsy()) return;
        doing_ = "bagging " + item->name;
        if (chance()) {
            ++tally_.mistakes;
            // Let go beside the bag: the item goes back to the belt.
            const Vec2 beside{bagAt->max.x + bagAt->size().x * 0.8f, bagAt->max.y + bagAt->size().y * 0.8f};
            if (sight_.onScreen(beside)) return drag(*at, beside, item->name + " beside the bag");
        }
        return drag(*at, bagAt->center(), item->name + " into the bag");
    }
    if (auto tag = sight_.child(*item, place::barcode)) return scan(*item, *tag);
    if (plusTried_.same(*item)) {
        // Plus takes every price but the last: when the display didn't take the "+", equal is the key.
        plusTried_ = {};
        confirmedItem_ = *item;
        const std::string shown = sight_.label(place::display);
        if (!shown.empty() && shown.back() == '+') return rest(0.05f, "price confirmed");
        doing_ = "confirming the last price";
        return tapButton(place::equalKey);
    }
    if (keyedItem_.same(*item)) {
        // The hand shows up at the calculator once the keyed price is right.
        keyedItem_ = {};
        if (!sight_.shown(place::rightPriceHand)) {
            doing_ = "clearing the calculator";
            if (++wrongTries_ > 3) return rest(1.f, "the hand doesn't show for " + item->name);
            return tapButton(place::clearKey);
        }
        wrongTries_ = 0;
        plusTried_ = *item;
        doing_ = "confirming the price";
        return tapButton(place::plusKey);
    }
    if (clumsy()) return;
    if (chance()) {
        // Straight for the bag before the price is in: the item stays on the belt.
        ++tally_.mistakes;
        const auto bag = sight_.shown(place::bag);
        auto bagAt = bag ? bag->at() : std::nullopt;
        if (bagAt && at) return drag(*at, *bagAt, item->name + " to the bag before its price");
    }
    const bool wrong = chance();
    if (wrong) ++tally_.mistakes;
    keyPrice(*item, wrong);
}

}  // namespace mm::autoplay
