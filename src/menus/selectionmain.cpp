/*
 * Runs the level selection screen: pages of level buttons, then a loading bar that leads to the
 * shop. levelBtn() records the chosen level, disables the buttons and sets isok; Update() then
 * lengthens the bar until it has passed full, offers an ad and loads the next scene. The bar is
 * paced by time alone and measures no real loading. Page changes go through showPage(), which
 * keeps page_ in range.
 */
#include "menus/selectionmain.h"

#include <algorithm>

#include "ads/MobAdsNetwork.h"
#include "flow/GameManager.h"
#include "flow/SceneHelpers.h"
#include "menus/Buttonlogic.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/settings/Settings.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(selectionmain);

void selectionmain::reflect(Reflect& r) {
    r.field("Loading", Loading);
    r.field("fill", fill);
    r.field("isok", isok);
    r.field("levelGrid", levelGrid);
    r.field("previousPage", previousPage);
    r.field("nextPage", nextPage);
    r.method("PreviousPage", [this](const Arg&) { PreviousPage(); });
    r.method("NextPage", [this](const Arg&) { NextPage(); });
    // A float argument is cut to its whole part, so 3.0 chooses level 3; any other type is logged
    // and chooses nothing.
    r.method("levelBtn", [this](const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) levelBtn(*i);
        else if (auto* f = std::get_if<float>(&a)) levelBtn(int(*f));
        else log("levelBtn on \"" + gameObject()->path() + "\" needs the level number as its argument");
    });
    r.method("ShowAdNo", [this](const Arg&) { ShowAdNo(); });
}

void selectionmain::Start() {
    SettingsStore& store = Settings::store();
    if (store.getInt("level", 0) == 0) store.setInt("level", 1);
    // The screen opens where the child is: on the page of the highest open level.
    showPage(pageOf(store.getInt("level", 0)));
    isok = false;
    setFill(0);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->showBanner();
}

void selectionmain::Update() {
    Engine& engine = Engine::get();
    engine.platform().setOrientation(ScreenOrientation::LandscapeLeft);
    if (engine.input().backPressed()) {
        engine.loadScene("mainmenu");
        log("mainmenu");
    }
    if (!isok) return;
    const float w = fillWidth_;
    // At 0.5 s a frame the bar grows by 0.15: after seven steps it stands at 1.05, and the eighth
    // Update() goes on to the scene. A width of exactly 1 still takes one more step.
    if (w <= 1) {
        setFill(w + Time::deltaTime() * kFillPerSecond);
        return;
    }
    // Cleared first, so that an Update() before the scene has changed cannot start the load again.
    isok = false;
    ShowAdNo();
    engine.loadScene("shopping");
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
}

void selectionmain::showPage(int page) {
    if (!levelGrid) return;
    int levels = 0;
    for (std::size_t i = 0; i < levelGrid->childCount(); ++i)
        if (auto* b = levelGrid->child(i)->get<Buttonlogic>()) levels = std::max(levels, b->levelNumber);
    // With 30 levels pageOf gives 29 / 12 = 2, so pages 0 to 2 exist and a request for page 3
    // stays on 2. A grid with no level buttons has just page 0.
    const int last = std::max(0, pageOf(levels));
    page_ = std::clamp(page, 0, last);
    // A button first shown on a later page starts then, reading its lock and stars as the others did.
    for (std::size_t i = 0; i < levelGrid->childCount(); ++i) {
        GameObject* o = levelGrid->child(i);
        if (auto* b = o->get<Buttonlogic>()) o->setActive(pageOf(b->levelNumber) == page_);
    }
    if (previousPage) previousPage->setActive(page_ > 0);
    if (nextPage) nextPage->setActive(page_ < last);
}
void selectionmain::levelBtn(int n) {
    flow::playSound("btn1sound");
    // Nothing else may be pressed once a level is chosen; the back key still works.
    Engine::get().forEachObject([](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* b = o.get<ui::Button>()) b->setEnabled(false);
        if (auto* b = o.get<ToolkitButton>()) b->setEnabled(false);
    });
    if (Loading) Loading->setActive(true);
    isok = true;
    flow::PlayRecord::chooseLevelNumber(n);
}

void selectionmain::ShowAdNo() { paceInterstitial(); }

// No ad at every fourth level start; a negative count (never reached) offers none either.
void selectionmain::paceInterstitial() {
    GameManager& manager = GameManager::Instance();
    // A count of 4 gives 0: no ad, and the count moves to 5. A count of 5 gives 1 and asks for an
    // ad, leaving the count alone here. In C++ -1 % 4 is -1, which does neither.
    const int r = manager.AdsCount % 4;
    if (r == 0) {
        manager.AdsCount += 1;
        return;
    }
    if (r > 0)
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowInterstitial();
}

void selectionmain::setFill(float width) {
    fillWidth_ = width;
    drawBar(fill, width);
}

void selectionmain::drawBar(GameObject* fill, float width) {
    if (!fill) return;
    // ClippedSprite is tried first because a bar may carry a plain Sprite beside it, which would
    // otherwise be clipped instead.
    if (auto* clipped = fill->get<ClippedSprite>()) {
        clipped->clipHeight = 1;
        clipped->setClipWidth(width);
    } else if (auto* sprite = fill->get<Sprite>()) {
        sprite->clip = clipRect(width, 1);
    } else if (auto* image = fill->get<ui::Image>()) {
        if (image->fillMethod == ui::FillMethod::None) image->fillMethod = ui::FillMethod::Horizontal;
        image->fillAmount = std::clamp(width, 0.f, 1.f);
    }
}
