// The shop floor: customers and their lists, picking goods by drag, walking, and the hand-over to the counter.
#pragma once
#include <string>
#include <vector>

#include "flow/PlayRecord.h"
#include "flow/TouchScene.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/Ref.h"

namespace mm::ui {
class Text;
}  // namespace mm::ui

// The drag fields (selectedItem, location, previousPosition, offset, curScreenPoint, curPosition) and myCamera
// come from flow::TouchScene.
class ShoppingScene : public flow::TouchScene {
    MM_BEHAVIOUR(ShoppingScene)
public:
    static inline ShoppingScene* instance = nullptr;

    // ---- the hand-over record, read by the counter and the winning routine; flow::PlayRecord owns it
    static inline std::vector<int>& arrayOfCharacterNumberUsed = flow::PlayRecord::arrayOfCharacterNumberUsed;
    static inline std::vector<std::vector<std::string>>& arrayOfItemsOfCharacter =
        flow::PlayRecord::arrayOfItemsOfCharacter;
    static inline int& numberOfStarsEarned = flow::PlayRecord::numberOfStarsEarned;
    // 1 to 3 by the share of the time left (0 for a level without time).
    static int starsFor(float levelTime, float timeRemaining);

    // ---- scene data
    mm::GameObject* rateUsBox = nullptr;
    std::vector<mm::GameObject*> arrayOfTotalCharacters;
    std::vector<mm::GameObject*> arrayOfUnlockedItems;
    std::vector<mm::GameObject*> arrayOfLockedItems;
    mm::GameObject* gridPanel = nullptr;
    mm::GameObject* MovementButtonContainer = nullptr;
    mm::Ref<mm::ui::Text> CustomerCountManagerText;  // weak (Ref.h): checked on every use
    mm::GameObject* nextButton = nullptr;
    mm::GameObject* indicator = nullptr;

    // ---- play state
    std::vector<mm::GameObject*> arrayOfCharacterPlayedInScene;
    mm::GameObject* currentCharacter = nullptr;
    int previouscharacter = -1;
    std::vector<mm::GameObject*> arrayOfItemsToDrag;
    mm::GameObject* currentCharacterCart = nullptr;
    float gridPanelOriginalPosX = 0;
    std::vector<mm::GameObject*> arrayOfDemandItemsinPanel;
    bool stop = true;
    bool isWalkingOn = false;
    int characterDirectionOfMovement = 0;

    // The walking bounds of the camera.
    static constexpr float kLeftEnd = -0.15f;
    static constexpr float kRightEnd = 86.18f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void reflect(mm::Reflect& r) override;

    // ---- customers and lists
    void UnlockLockedItems();
    void GenerateRandomCustomersList();
    int PureRandomCustomer();
    void GenerateRandomItemsForDrag();
    int pureRandomItem();
    mm::Routine demandPopingEffect(std::weak_ptr<mm::GameObject> item, float i);

    // ---- touches
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;
    void touchTargets(std::vector<mm::TouchTarget>& out) override;

    // ---- walking and the next customer
    void MoveCharacter(int direction);
    void StopCharacter();
    void SendNextCharacterToFront();
    void showRateUs();
    void nextbtn();

private:
    void takeIntoTrolley(mm::GameObject* item);
    void customerLeaves();
    void endOfShopFloor();
    void setNextButtonInteractable(bool on);
};
