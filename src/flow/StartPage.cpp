#include "flow/StartPage.h"

#include <string>
#include <variant>

#include "flow/SceneHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace mm;

namespace flow {

namespace {
// The price a buying button passes to its handler.
int priceOf(const ui::Button& b) {
    const Arg& a = b.onClick.front().arg;
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return int(*f);
    return 0;
}

// A power-up the coins don't reach looks greyed, its price red; it still takes the press (which logs why not).
void showAffordable(GameObject& button, int coins) {
    auto* b = button.get<ui::Button>();
    if (!b || b->onClick.empty()) return;
    const bool affordable = coins >= priceOf(*b);
    b->normalColor = affordable ? Color::white() : Color{0.62f, 0.62f, 0.62f, 1};
    if (GameObject* price = button.child("Price"))
        if (auto* t = price->get<ui::Text>()) t->color = affordable ? Color::white() : Color{1, 0.45f, 0.45f, 1};
}
}  // namespace

void showOwned(GameObject* page) {
    if (!page) return;
    SettingsStore& store = Settings::store();
    const int coins = store.getInt("Coins", 0);
    for (const PowerUpLabel& p : {kRobot, kLollipop})
        if (GameObject* b = page->findInChildren(p.button)) {
            setLabel(b->child(std::size_t{0}), std::to_string(store.getInt(p.countKey, 0)));
            showAffordable(*b, coins);
        }
    setLabel(page->findInChildren("CoinsText"), std::to_string(coins));
}

}  // namespace flow
