// The scanner checkout: the calculator counter's queue, belt, bagging, notes and receipt (CounterCore) with the
// barcode scanner in place of the calculator. Each item slides in, the scanner is armed 0.3 s after it stops,
// the player drags the scanner onto the item's tag (BarCodeScanner), the scan draws the price and adds it to
// the running total on show, and the item can be bagged. The customer pays the running total. No coins, no
// power-ups.
//
// Scene-editor fields: CounterCore's, and TotalSum. Objects it finds by name:
//   "Scanner"          the hand-held scanner (a Sprite with a collider): armed per item, hidden at the end
//   "lid"              the scanner's light, a child of "Scanner", carrying BarCodeScanner
//   "beltani"          the belt, with a SpriteAnimator that runs while an item slides in
//   sound objects      "letsplay", "walksound", "btnsound", "click", "sound1" to "sound9"
//   effects            the particle objects "11" to "15"
// Positions (world units) the layout is built around:
//   customers walk in to the x of their front view over 2 s, leave to x 10.19 over 3 s
//   items slide to local x -2.59 under ItemsParent
//   Bag: at the counter (-0.24, -0.31) scale 0.7, away (0.92, 1.11) scale 0
//   Purse: forward (-1.39, 0.59) scale 1, away (-0.08, 0.08) scale 0
//   cashDrawerObject: open and closed at (2.16, -1.91), scale 1 and 0
//   note columns from x -0.32 (hundreds) leftwards 0.41 apart, from y 1.45 upwards 0.21 apart
#pragma once
#include "counter/CounterCore.h"
#include "platform/core/ProcessWide.h"

class cashregister : public CounterBehaviour<cashregister> {
    MM_BEHAVIOUR(cashregister)
public:
    static inline const mm::OnEngineReset resetInstance{"cashregister.instance", [] { instance = nullptr; }};
    static const CounterTable kTable;
    // After an item stops on the belt, the scanner waits this long before it can be used.
    static constexpr float kArmDelay = 0.3f;

    mm::ui::Text* TotalSum = nullptr;  // the current customer's running total, written by the scanner

    cashregister() : CounterBehaviour(kTable) {}

    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

    void Add_ScannerDrag();
    void MakingItemDragAble();

protected:
    void beforeWin() override;
    void onArrival() override;
    void beltRuns(bool on) override;
    void onItemStopped() override;
    void onPaymentDue() override;
    void celebrateLanding(mm::GameObject* landed) override;
};
