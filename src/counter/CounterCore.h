// What both checkouts do the same way: the queue of customers from the shop floor, the walk in and out, the
// items one by one along the belt, bagging, the note breakdown, the drawer, the receipt into the purse and the
// departure. The calculator counter (CashRegisterScene) and the scanner counter (cashregister) are this core
// with a table of their own positions, timings and sounds, plus the few steps only one of them has (the
// calculator and its coins; the scanner link), which they add through the hooks at the bottom.
//
// Scene-editor fields both counters have are the first block below (names as in reflect()). Objects the core
// finds by name:
//   each item:        a child of ItemsParent named as the shop floor's good; Sprite and PolygonCollider
//   side views:       an Animator with the flag "Walking"
//   cashierMachine:   child "receipt" (the receipt template, shown); the calculator's till also "CashDrawer"
//   cashDrawerObject: children "1", "2", "5", "10", "20", "50", "100" (the note slots)
//   Purse:            child "100", where the notes start
//   sound objects:    those the table names, and "bagdrop" (an item let go over the bag), "receiptdrop" (the
//                     receipt over the purse), "clink1" to "clink6" (a note landing in the drawer, rising as
//                     the payment goes in), "served" (a customer on the way home), "tryagain" (wrong change)
// On a level that gives change (the level table's "change"), the customer's notes go into changeDrawer instead
// of the payment above, and the child counts the change into customerHand:
//   changeDrawer:     children "1", "2", "5", "10", "20", "50", "100" (a cell each: a Sprite the finger hits, its
//                     note shown on it) and "Check" (a Sprite: the key that hands the change over)
//   customerHand:     a Sprite; the change lies on it
//   changeBoard:      shown while change is given; its child "Amount" (a Text) says what the customer paid
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "flow/TouchScene.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mm::ui {
class Text;
}  // namespace mm::ui

// The hand's looping move while something is held: from, to, turned to 130 degrees.
struct IndicatorPath {
    mm::Vec3 from, to;
};

// Where a counter's difference from the other is a number, a place or a sound, it is a row here.
struct CounterTable {
    const char* owner;  // the class name, for the diagnostic log lines
    // customers
    std::optional<float> walkInX;  // none: walk to the x of the customer's own front view
    float walkInSeconds;
    float walkOutX;
    float walkOutSeconds;   // after kDepartureDelay
    const char* walkSound;  // played while a customer walks; "" for none
    // the bag
    mm::Vec3 bagAtCounter;
    float bagScaleAtCounter;
    mm::Vec3 bagAway;
    mm::Vec3 itemIntoBag;  // local to the bag
    // the belt
    float beltEndX;  // local to ItemsParent
    // payment
    mm::Vec3 drawerOpen;
    mm::Vec3 drawerClosed;
    mm::Vec3 purseForward;
    mm::Vec3 purseAway;
    mm::Vec3 firstNote;    // the hundreds' column, bottom note
    bool showsCashDrawer;  // the till's child "CashDrawer" is shown while the notes are paid
    // touches
    const char* grabSound;                       // a note taken, the receipt or the item grabbed; "" for none
    const char* releaseSound;                    // something held let go without a drop; "" for none
    std::optional<IndicatorPath> itemIndicator;  // none: the hand is only shown, where the scene put it
    std::optional<IndicatorPath> slipIndicator;
};

// The drag fields (selectedItem, location, previousPosition, offset, curScreenPoint, curPosition) and myCamera
// come from flow::TouchScene.
class CounterCore : public flow::TouchScene {
public:
    // The same in both counters.
    static constexpr float kItemSlideSeconds = 1.f;
    static constexpr float kDepartureDelay = 1.2f;
    static constexpr float kUsedItemX = -16.54f;
    static constexpr float kWaitingCustomerX = -17.19f;
    static constexpr float kNoteColumnStep = 0.41f;
    static constexpr float kNoteRowStep = 0.21f;
    static constexpr int kClinks = 6;  // "clink1" (the first note of a payment) to "clink6" (the last)

    // ---- scene editor
    mm::GameObject* ItemsParent = nullptr;
    mm::GameObject* Bag = nullptr;
    std::vector<mm::GameObject*> arrayOfTotalCharactersSide;
    std::vector<mm::GameObject*> arrayOfTotalCharactersFront;
    mm::GameObject* customerTimeBar = nullptr;
    mm::Ref<mm::ui::Text> CustomerCountManagerText;  // components are weak (Ref.h): checked on every use
    mm::GameObject* cashierMachine = nullptr;
    std::vector<std::string> arrayOfNotesTextures;  // the notes 1 to 100, by name slots: "counter/{currency}/5"
    mm::GameObject* cashDrawerObject = nullptr;
    mm::GameObject* Purse = nullptr;
    mm::GameObject* indicator = nullptr;
    mm::GameObject* changeDrawer = nullptr;
    mm::GameObject* customerHand = nullptr;
    mm::GameObject* changeBoard = nullptr;

    // ---- play state
    std::vector<int> arrayOfPreviousCharacterNumber;
    mm::GameObject* currentCharacter = nullptr;
    int currentCharacterNumber = 0;
    int numberOfCustomerServed = 0;
    std::vector<mm::GameObject*> arrayOfCurrentCharacterItems;
    mm::GameObject* currentItemToDrag = nullptr;
    int totalCash = 0;
    std::vector<mm::GameObject*> arrayOfGeneratedNotes;
    mm::GameObject* currentCashSlip = nullptr;
    bool stop = true;  // true: cash mode (the item can't be dragged; notes, receipt); false: bagging mode
    // Giving change: what the customer handed over and what is owed back, while the change is being counted
    // (changeDue 0 otherwise); the notes on the customer's hand, in the order they were put there.
    int givenCash = 0;
    int changeDue = 0;
    std::vector<mm::GameObject*> arrayOfChangeNotes;

    explicit CounterCore(const CounterTable& table) : table_(&table) {}
    CounterCore(const CounterCore&) = default;

    void Update() override;
    void reflect(mm::Reflect& r) override;

    // ---- queue and conveyor
    void CreatePreviousCharacterSequence();
    void SendNextCharacterToFront();
    void GenerateCurrentCharacterItems();
    void sendNextItemToFront();
    void sendCurrentCharacterToHome();

    // ---- touches (called by the pointer route while the game is Playing)
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;
    void touchTargets(std::vector<mm::TouchTarget>& out) override;

    // ---- payment
    void generateNotes();
    int GetNotesOf(int money);

    // ---- giving change
    static constexpr float kChangeTap = 0.84f;  // a note on the hand is hit this wide and tall
    static constexpr int kHandHolds = 10;       // notes; one more tap on a cell only sounds wrong
    void handOverNotes();                       // the customer pays totalCash with bigger notes
    void giveChange(int value);                 // one note of `value` from the drawer onto the hand
    void takeBackChange(mm::GameObject* note);  // a note on the hand back into the drawer
    void checkChange();                         // the check key: right change, or try again
    int changeOnHand() const;
    // The sprite of a note (or coin) of `value` in the money in force; "" for no such note.
    std::string noteArt(int value) const;

    // True while the item or the receipt falls into the bag or the purse.
    bool dropUnderWay() const { return droppingObject_ != nullptr; }
    const CounterTable& table() const { return *table_; }

protected:
    // "<served> / <customers of the level>".
    void showServedCount();

    // ---- what only one counter does, called at its place in the shared steps
    virtual void beforeWin() {}                               // the queue is empty; the state turns Win next
    virtual void onArrival() {}                               // the customer stands at the counter, before the items
    virtual bool keepsItem(mm::GameObject*) { return true; }  // false leaves a listed item out
    virtual void beltRuns(bool /*on*/) {}
    virtual void onItemStopped() {}  // the item is at the end of the belt
    virtual void onPaymentDue() {}   // the purse is forward; totalCash is paid next
    virtual void onSentHome() {}     // the customer has just been counted as leaving
    virtual void onItemGrabbed() {}
    virtual void onItemDropped() {}                               // the item left the finger for the bag
    virtual void celebrateLanding(mm::GameObject* /*landed*/) {}  // an item in the bag, the receipt in the purse

private:
    void arrive();
    void gone();
    void takeNotes();
    void touchChange();
    void changeTargets(std::vector<mm::TouchTarget>& out) const;
    mm::GameObject* changeCell(int value) const;
    mm::Rect changeTapBox(std::size_t onHand) const;
    void layOutHand();
    void changeRight();
    void changeWrong();
    void showReceipt();
    std::string clinkFor(int taken) const;
    void closeDrawer(float delay);
    void purseGone();
    void showIndicator(const std::optional<IndicatorPath>& path);
    void dropIntoBag();
    void dropIntoPurse();
    void walkSound(bool on);
    mm::GameObject* frontView(int number) const;
    mm::GameObject* sideView(int number) const;

    const CounterTable* table_;
    mm::GameObject* droppingObject_ = nullptr;  // the item or receipt whose fall is under way
    int notesToTake_ = 0;                       // of the payment counted out last
    int notesTaken_ = 0;
    bool sendHomeWhenPlaying_ = false;          // the purse left while the game was paused
    std::vector<mm::GameObject*> handedNotes_;  // the customer's notes in the change drawer
    bool changeBusy_ = false;                   // the customer shakes their head: no change taken meanwhile
};

// A counter class: the core, and the process-wide `instance` others reach the counter by, set when its object
// is created and cleared when that object goes.
template <class Counter>
class CounterBehaviour : public CounterCore {
public:
    static inline Counter* instance = nullptr;

    using CounterCore::CounterCore;
    void Awake() override { instance = static_cast<Counter*>(this); }
    void OnDestroy() override {
        if (instance == static_cast<Counter*>(this)) instance = nullptr;
    }
};
