// What the scanner counter and its scanner share: the behaviours put on the scanner for each item and taken
// off by the scan (by class name, as the scene would name them), and the reward of a scan or a drop.
#pragma once
#include <string_view>

namespace mm {
class GameObject;
}

namespace scanner_parts {

// Adds a behaviour of that class to obj; false (and one log line) when there is no such class.
bool add(mm::GameObject* obj, std::string_view typeName);
// Disables and removes obj's first behaviour of that class, if it has one.
void remove(mm::GameObject* obj, std::string_view typeName);

// One of the reward sounds "sound1" to "sound9" and one of the effects "11" to "15", both drawn at random.
void reward();

}  // namespace scanner_parts
