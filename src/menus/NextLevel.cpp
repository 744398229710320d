/*
 * Takes the player from the winning page into the following level. While idle, Update keeps the
 * next button in step with whether that level is open. A press applies the level's values,
 * disables the active buttons and sets loading_, after which Update fills the bar and finally
 * loads the play scene.
 */
#include "menus/NextLevel.h"

#include "flow/LevelTable.h"
#include "flow/SceneHelpers.h"
#include "menus/selectionmain.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"

using namespace mm;

MM_REGISTER(NextLevel);

void NextLevel::reflect(Reflect& r) {
    r.field("nextButton", nextButton);
    r.field("Loading", Loading);
    r.field("fill", fill);
    r.method("NextLevelButton", [this](const Arg&) { NextLevelButton(); });
}

int NextLevel::nextOpenLevel() {
    // After level 4 this looks up row 5 and compares its threshold with the stored "level". The
    // test for a selection below 1 is needed because 0 + 1 would otherwise find level 1, although
    // no level was played.
    const int next = selectionmain::selectedLevelNumber + 1;
    const auto row = LevelTable::find(next);
    if (selectionmain::selectedLevelNumber < 1 || !row) return 0;
    return Settings::store().getInt("level", 0) >= row->unlockAt ? next : 0;
}

void NextLevel::NextLevelButton() {
    const int next = nextOpenLevel();
    // Openness is checked again here instead of trusting the button's visibility, and loading_
    // keeps a second press from restarting the bar.
    if (loading_ || !next) return;
    flow::playSound("btn1sound");
    // As on the selection: once a level is chosen nothing else may be pressed.
    Engine::get().forEachObject([](GameObject& o) {
        if (auto* b = o.activeInHierarchy() ? o.get<ui::Button>() : nullptr) b->setEnabled(false);
    });
    LevelTable::apply(next);
    log("time for level" + std::to_string(selectionmain::selectedTimeForThisLevel));
    if (Loading) Loading->setActive(true);
    loading_ = true;
    fillWidth_ = 0;
    selectionmain::drawBar(fill, 0);
}

void NextLevel::Update() {
    if (!loading_) {
        // The winning routine opens the next level as the page comes up; the button follows what is stored.
        if (nextButton) nextButton->setActive(nextOpenLevel() != 0);
        return;
    }
    // The fill grows by elapsed time, so its length doesn't depend on the frame rate: about 1 /
    // kFillPerSecond seconds. The frame that passes 1 still draws the bar, and the scene loads on
    // the next one.
    if (fillWidth_ <= 1) {
        fillWidth_ += Time::deltaTime() * selectionmain::kFillPerSecond;
        selectionmain::drawBar(fill, fillWidth_);
        return;
    }
    // Cleared before the load is requested, so a further Update of this object can't request it
    // twice.
    loading_ = false;
    selectionmain::paceInterstitial();
    Engine::get().loadScene("shopping");
}
