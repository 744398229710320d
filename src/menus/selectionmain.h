// The level selection screen. Its static fields are the level parameters that travel to the play scenes, kept
// by flow::PlayRecord.
#pragma once
#include "flow/PlayRecord.h"
#include "platform/core/Behaviour.h"

class selectionmain : public mm::Behaviour {
    MM_BEHAVIOUR(selectionmain)
public:
    // -1 until a level is chosen; see flow::PlayRecord, which owns them.
    static inline int& numberOfCharacterApears = flow::PlayRecord::numberOfCharacterApears;
    static inline int& numberOfItemsUsedForDrag = flow::PlayRecord::numberOfItemsUsedForDrag;
    static inline int& selectedLevelNumber = flow::PlayRecord::selectedLevelNumber;
    static inline int& selectedTimeForThisLevel = flow::PlayRecord::selectedTimeForThisLevel;

    // The bar fills at this share of its length per second: full after about 3.3 s.
    static constexpr float kFillPerSecond = 0.3f;

    mm::GameObject* Loading = nullptr;  // overlay shown while the bar fills; authored inactive
    // The bar: a world Sprite with a ClippedSprite, or a UI Image (its horizontal fill is the same clip,
    // from the left, drawn in place), so the overlay can sit above UI buttons.
    mm::GameObject* fill = nullptr;
    bool isok = false;  // the bar is filling

    // The level buttons, shown kPageSize at a time; the arrows turn the page and hide at either end.
    static constexpr int kPageSize = 12;
    mm::GameObject* levelGrid = nullptr;
    mm::GameObject* previousPage = nullptr;
    mm::GameObject* nextPage = nullptr;
    void PreviousPage() { showPage(page_ - 1); }
    void NextPage() { showPage(page_ + 1); }
    int page() const { return page_; }
    // The page that holds level n, counted from 0.
    static int pageOf(int level) { return level < 1 ? 0 : (level - 1) / kPageSize; }

    void levelBtn(int n);
    void ShowAdNo();
    // What ShowAdNo does, for the other ways into a level that pace their ads as this screen does.
    static void paceInterstitial();
    // Shows `width` (0..1) of the loading bar `fill`, whichever kind it is.
    static void drawBar(mm::GameObject* fill, float width);

    void Start() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

    // The clip width of the bar as this screen counts it. The toolkit clamps what it draws to 0..1, so the
    // behaviour keeps the count itself and sees the frame after the bar passed full.
    float fillWidth() const { return fillWidth_; }

private:
    void setFill(float width);
    void showPage(int page);
    float fillWidth_ = 0;
    int page_ = 0;
};
