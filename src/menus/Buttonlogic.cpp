/*
 * Prepares one level button and passes its level's values on when pressed. Start first completes
 * the unset fields from the level table, then finds the lock and star objects among the children,
 * and last compares the stored progress with the threshold to open the button and colour its
 * stars. The order matters, because both the threshold and the star key may come from the first
 * step.
 */
#include "menus/Buttonlogic.h"

#include "flow/LevelTable.h"
#include "flow/PlayRecord.h"
#include "platform/core/Components.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(Buttonlogic);

void Buttonlogic::reflect(Reflect& r) {
    r.field("levelNumber", levelNumber);
    r.field("unlockMeAt", unlockMeAt);
    r.field("UnlockStarKeyValueName", UnlockStarKeyValueName);
    r.field("characterInScene", characterInScene);
    r.field("NoOfitemsToDragInScene", NoOfitemsToDragInScene);
    r.field("playingTimeInScene", playingTimeInScene);
    r.field("lockImage", lockImage);
    r.field("arrayOfYellowStars", arrayOfYellowStars);
    r.method("GoToGamePlayScene", [this](const Arg&) { GoToGamePlayScene(); });
}

void Buttonlogic::fillFromLevelTable() {
    // Level 0 or below has no row: the fields stay exactly as the scene set them.
    if (levelNumber <= 0) return;
    // Level 3 gets the key "level3star". This comes before the row lookup, so the key is filled
    // even when the table lacks the level.
    if (UnlockStarKeyValueName.empty()) UnlockStarKeyValueName = "level" + std::to_string(levelNumber) + "star";
    const auto row = LevelTable::find(levelNumber);
    if (!row) {
        // A missing row is worth a message only if some value depended on it; a button fully set
        // in the scene passes silently.
        if (unlockMeAt == kUnset || characterInScene == kUnset || NoOfitemsToDragInScene == kUnset ||
            playingTimeInScene == kUnset)
            log("Buttonlogic on \"" + gameObject()->path() + "\": level " + std::to_string(levelNumber) +
                " is not in the level table; its unset values stay unset");
        return;
    }
    // Each field is tested by itself, so a scene may override just the time, say, and still take
    // the other values from the row.
    if (unlockMeAt == kUnset) unlockMeAt = row->unlockAt;
    if (characterInScene == kUnset) characterInScene = row->customers;
    if (NoOfitemsToDragInScene == kUnset) NoOfitemsToDragInScene = row->items;
    if (playingTimeInScene == kUnset) playingTimeInScene = row->seconds;
}

void Buttonlogic::Start() {
    fillFromLevelTable();
    GameObject* self = gameObject();
    // The lock and stars are found by child name, which replaces whatever the scene assigned to
    // these fields.
    lockImage = self->child("Lock");
    // The vector's size decides how many slots are sought: with the default three, "Star0" to
    // "Star2". What gets coloured is the slot's first child, not the slot; a missing or childless
    // slot becomes null and is skipped later.
    for (std::size_t i = 0; i < arrayOfYellowStars.size(); ++i) {
        GameObject* slot = self->child("Star" + std::to_string(i));
        arrayOfYellowStars[i] = slot && slot->childCount() > 0 ? slot->child(std::size_t{0}) : nullptr;
    }

    // With nothing stored the level reads as 0, so a threshold of 0 is open from the first run.
    // Nothing here disables a button or shows its lock, so the scene must author the locked look
    // as the starting state.
    SettingsStore& store = Settings::store();
    // An unset threshold never opens: a button with no level behind it stays locked.
    if (unlockMeAt != kUnset && store.getInt("level", 0) >= unlockMeAt) {
        if (lockImage) lockImage->setActive(false);
        if (auto* b = self->get<ui::Button>()) b->setEnabled(true);
        if (auto* a = self->get<Animator>()) a->setEnabled(true);
        const int stars = store.getInt(UnlockStarKeyValueName, 0);
        log("levelstars" + std::to_string(stars));
        // The count is bounded by the slots as well: a stored 5 with three slots colours three.
        for (int i = 0; i < stars && i < int(arrayOfYellowStars.size()); ++i) {
            GameObject* star = arrayOfYellowStars[std::size_t(i)];
            if (!star) continue;
            if (auto* image = star->get<ui::Image>()) image->color = Color::white();
            else if (auto* sprite = star->get<Sprite>()) sprite->color = Color::white();
        }
    }
    if (auto* b = self->get<ui::Button>()) b->addClickListener([this] { GoToGamePlayScene(); });
}

void Buttonlogic::GoToGamePlayScene() {
    // Made uninteractable before anything else, so that one choice is not followed by a second
    // press.
    if (auto* b = gameObject()->get<ui::Button>()) b->interactable = false;
    flow::PlayRecord::chooseLevel(characterInScene, NoOfitemsToDragInScene, playingTimeInScene);
    log("time for level" + std::to_string(playingTimeInScene));
}
