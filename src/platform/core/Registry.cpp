#include "platform/core/Registry.h"

#include <map>

#include "platform/core/Components.h"
#include "platform/toolkit/GridLayout.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm::Registry {
namespace {
std::map<std::string, Factory>& table() {
    static std::map<std::string, Factory> t;
    return t;
}

// Engine components are added here, not by static registrars, which a static library may drop.
template <class C>
void addBuiltIn() {
    table().emplace(C::kTypeName, [] { return std::make_unique<C>(); });
}

std::map<std::string, Factory>& ready() {
    static bool once = [] {
        addBuiltIn<Sprite>();
        addBuiltIn<BoxCollider>();
        addBuiltIn<PolygonCollider>();
        addBuiltIn<Camera>();
        addBuiltIn<AudioSource>();
        addBuiltIn<ParticleSystem>();
        addBuiltIn<Animator>();
        addBuiltIn<ui::Canvas>();
        addBuiltIn<ui::UIRect>();
        addBuiltIn<ui::Text>();
        addBuiltIn<ui::Image>();
        addBuiltIn<ui::Button>();
        addBuiltIn<ClippedSprite>();
        addBuiltIn<SpriteAnimator>();
        addBuiltIn<ToolkitButton>();
        addBuiltIn<GridLayout>();
        return true;
    }();
    (void)once;
    return table();
}
}  // namespace

void add(const std::string& typeName, Factory make) { table()[typeName] = std::move(make); }

std::unique_ptr<Component> make(const std::string& typeName) {
    auto& t = ready();
    auto it = t.find(typeName);
    return it == t.end() ? nullptr : it->second();
}

bool known(const std::string& typeName) { return ready().count(typeName) > 0; }

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& [n, f] : ready()) out.push_back(n);
    return out;
}

}  // namespace mm::Registry
