/*
 * Puts behaviours on an object and takes them off by class name, and plays the sound and effect of
 * a reward. No state is kept here, and a null object is simply passed over.
 */
#include "scanner_counter/ScannerParts.h"

#include <string>

#include "flow/SceneHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"

namespace scanner_parts {

bool add(mm::GameObject* obj, std::string_view typeName) {
    if (!obj) return false;
    auto made = mm::Registry::make(std::string(typeName));
    if (!made) {
        mm::log("cashregister: no behaviour class \"" + std::string(typeName) + "\" to put on the scanner");
        return false;
    }
    // The object takes over ownership, so made must not be used after this.
    obj->addComponent(std::move(made));
    return true;
}

void remove(mm::GameObject* obj, std::string_view typeName) {
    if (!obj) return;
    // Components already marked as removed are skipped, so a repeated call can't pick the same one
    // again. The loop ends right after a removal and never walks on over a changed list.
    for (auto& c : obj->components())
        if (!c->removed() && c->typeName() == typeName) {
            c->setEnabled(false);
            obj->removeComponent(c.get());
            return;
        }
}

void reward() {
    flow::playSound("sound" + std::to_string(mm::Random::range(1, 10)));
    flow::playRandomCelebration();
}

}  // namespace scanner_parts
