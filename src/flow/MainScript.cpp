/*
 * Awake publishes the object through a static pointer, and OnDestroy clears it only while it still
 * names this object, sparing a successor.
 */
#include "flow/MainScript.h"

#include "platform/core/Registry.h"

MM_REGISTER(MainScript);

void MainScript::Awake() { instance = this; }

void MainScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MainScript::reflect(mm::Reflect& r) {
    r.field("startingPage", startingPage);
    r.field("PausePage", PausePage);
    r.field("WinningPage", WinningPage);
    r.field("LosingPage", LosingPage);
    r.field("popUpSound", popUpSound);
}
