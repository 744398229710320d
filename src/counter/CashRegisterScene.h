// The calculator checkout: the customers of the shop floor come in the same order, each item comes along the
// belt, its price is keyed into the calculator, the item is dragged into the bag, the total is paid in notes that
// are tapped into the drawer, and the receipt is dragged into the purse. Then 50 coins, and the next customer.
//
// The queue, belt, bagging, notes, drawer, receipt and departure are CounterCore's, with this counter's row of
// kTable. Scene-editor fields are CounterCore's and the first block below (names as in reflect()). Objects the
// code finds by name:
//   calculator:     children "UserAreaText", "TotelAreaText" (text labels), "Button (Plus)", "Button (Equal)",
//                   "SignBefore" and "SignAfter" (the money's sign beside the keyed digits, on the side the
//                   language writes it; labels)
//   each item:      a child of ItemsParent named as the shop floor's good; Sprite, PolygonCollider, and its price
//                   label (a Text, the price written with the money's sign) on the first child of its first child
//   side views:     an Animator with the flag "Walking"
//   cashierMachine: children "CashDrawer" (the open drawer) and "receipt" (the receipt template, shown)
//   cashDrawerObject: children "1", "2", "5", "10", "20", "50", "100" (the note slots)
//   Purse:          child "100", where the notes start
//   sound objects:  "keyclick" (a key), "keyclear" (the clear key), "keywrong" (a wrong price or total
//                   confirmed), "btnsound" (a grab), "click" (let go), and CounterCore's
// Positions (world units) the layout is built around:
//   customers walk in to x -1.01, leave to x 17.19 and wait at x -17.19; used items wait at x -16.54
//   items slide to local x 9 under ItemsParent
//   Bag: at the counter (0.84, -0.78) scale 1, away (0.92, -1.8) scale 0
//   Purse: forward (0.7251353, -1.210432) scale 1, away (0.7251353, -1.586) scale 0
//   cashDrawerObject: open (2.98, 0.31) scale 1, closed (1.693, -0.772) scale 0
//   note columns from x 1.201 (hundreds) leftwards 0.41 apart, from y -0.55 upwards 0.21 apart
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "counter/CounterCore.h"
#include "platform/core/ProcessWide.h"

namespace mm {
class ParticleSystem;
class SpriteAnimator;
}  // namespace mm

class CashRegisterScene : public CounterBehaviour<CashRegisterScene> {
    MM_BEHAVIOUR(CashRegisterScene)
public:
    static inline const mm::OnEngineReset resetInstance{"CashRegisterScene.instance", [] { instance = nullptr; }};
    static const CounterTable kTable;

    // A display part longer than this is not keyed: prices have two digits, one more leaves room for a slip,
    // and any sum of such parts stays far inside an int (see displaySum).
    static constexpr std::size_t kMaxPartDigits = 3;
    // The coins a served customer earns.
    static constexpr int kCoinsPerCustomer = 50;

    // ---- scene editor
    mm::GameObject* calculator = nullptr;
    std::vector<mm::GameObject*> arrayOfTotelItems;
    mm::Ref<mm::ui::Text> UsersCoinsCountText;  // components are weak (Ref.h): checked on every use
    mm::Ref<mm::ParticleSystem> coinsPS;
    mm::GameObject* lollipopButton = nullptr;
    mm::GameObject* robotButton = nullptr;
    mm::Ref<mm::ParticleSystem> hitPS;
    mm::Ref<mm::SpriteAnimator> converyBeltAnimator;

    // ---- play state
    mm::Ref<mm::ui::Text> UserAreaText;
    mm::Ref<mm::ui::Text> TotelAreaText;
    mm::Ref<mm::ui::Text> displaySign;  // SignBefore or SignAfter, as the language writes amounts
    std::string typedPrice;
    std::string typedDataValues;

    CashRegisterScene() : CounterBehaviour(kTable) {}

    void Start() override;
    void reflect(mm::Reflect& r) override;

    void giveRandomPricesToItem();

    // ---- calculator keys
    void typeCharacterOnCalculator(const std::string& x);
    void removeAllTypedTextOnCalculator();
    void EqualButtonOnCalculator();

    // ---- coins
    mm::Routine AddCoins(int numberOfCoins);

    // The price a child keys for an item: the digits of its price label ("12" for "12 €"; "" without one).
    static std::string priceOf(const mm::GameObject* item);
    // The display's parts split at "+", each read as a decimal integer (an empty part is 0), added up;
    // saturates at the int maximum rather than wrap.
    static int displaySum(std::string_view display);

protected:
    void onArrival() override;
    bool keepsItem(mm::GameObject* item) override;
    void beltRuns(bool on) override;
    void onItemGrabbed() override;
    void onItemDropped() override;
    void celebrateLanding(mm::GameObject* landed) override;
    void onSentHome() override;

private:
    std::string display() const;
    void setDisplay(const std::string& text);
    // A key's work; false when it confirmed a price (plus) or a total (equal) that is wrong.
    bool keyIn(const std::string& x);
    bool addUp();
    static void keySound(bool right);
};
