// The shop floor: customers and their lists, picking goods by drag, walking, and the hand-over to the counter.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace mm {
class Camera;
}  // namespace mm
namespace mm::ui {
class Text;
}  // namespace mm::ui

class ShoppingScene : public mm::Behaviour {
    MM_BEHAVIOUR(ShoppingScene)
public:
    static inline ShoppingScene* instance = nullptr;

    // ---- the hand-over record, read by the counter and the winning routine
    static inline std::vector<int> arrayOfCharacterNumberUsed;
    static inline std::vector<std::vector<std::string>> arrayOfItemsOfCharacter;
    static inline int numberOfStarsEarned = 0;
    // 1 to 3 by the share of the time left (0 for a level without time).
    static int starsFor(float levelTime, float timeRemaining);

    // ---- scene data
    mm::GameObject* rateUsBox = nullptr;
    std::vector<mm::GameObject*> arrayOfTotalCharacters;
    std::vector<mm::GameObject*> arrayOfUnlockedItems;
    std::vector<mm::GameObject*> arrayOfLockedItems;
    mm::GameObject* gridPanel = nullptr;
    mm::GameObject* MovementButtonContainer = nullptr;
    mm::ui::Text* CustomerCountManagerText = nullptr;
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
    mm::Camera* myCamera = nullptr;
    bool stop = true;
    mm::Vec3 location{0, 0, 0};
    mm::GameObject* selectedItem = nullptr;
    mm::Vec3 previousPosition{0, 0, 0};
    mm::Vec3 offset{0, 0, 0};
    mm::Vec3 curScreenPoint{0, 0, 0};
    mm::Vec3 curPosition{0, 0, 0};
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
    void OnTouchBegin();
    void OnTouchMoved();
    void OnTouchEnded();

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
    void setWalking(mm::GameObject* customer, bool on);
    void setNextButtonInteractable(bool on);
};
