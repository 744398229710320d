#include "platform/BuiltInComponents.h"

#include <memory>

#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/GridLayout.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm {
namespace {
// Added by a call, not by static registrars, which a static library may drop.
template <class... C>
void add() {
    (Registry::add(C::kTypeName, [] { return std::make_unique<C>(); }), ...);
}
}  // namespace

void registerBuiltInComponents() {
    add<Sprite, BoxCollider, PolygonCollider, Camera, AudioSource, ParticleSystem, Animator,  // core
        ui::Canvas, ui::UIRect, ui::Text, ui::Image, ui::Button,                              // UI kit
        ClippedSprite, SpriteAnimator, ToolkitButton, GridLayout>();                          // toolkit
}

}  // namespace mm
