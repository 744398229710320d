// The start page's labels of what the player owns: coins, and the count on each power-up button, greyed where
// the coins don't reach. Written by the starting state and after a purchase.
#pragma once

namespace mm {
class GameObject;
}  // namespace mm

namespace flow {

struct PowerUpLabel {
    const char* countKey;
    const char* button;  // a child of the start page; its first child is the count label
};
inline constexpr PowerUpLabel kRobot{"RobotCount", "RobotBuyingButton"};
inline constexpr PowerUpLabel kLollipop{"LollipopCount", "LollipopBuyingButton"};

void showOwned(mm::GameObject* startingPage);

}  // namespace flow
