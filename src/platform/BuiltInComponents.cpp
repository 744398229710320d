#include "platform/BuiltInComponents.h"

#include <memory>

#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/scene_data/SceneData.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/GridLayout.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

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
    // Labels say it in the language of the moment, however long ago the objects were built.
    scene_data::addLoadStep("texts", [](const std::filesystem::path& scenesDir, scene_data::Roots& roots) {
        texts::ensureLoaded(scenesDir / "texts");
        for (auto& root : roots) texts::apply(*root);
    });
}

}  // namespace mm
