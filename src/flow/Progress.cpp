/*
 * Keeps a tally of play in two places: `g` in memory and the settings store. Served customers and
 * priced items go straight to the store through add(), while slips stay in `g`. Play seconds
 * gather in `g.unsaved` and reach the store through savePlayTime(), which also begins a new day's
 * or week's count. The readers therefore add the stored and the unsaved part, and report() puts
 * the figures into words.
 */
#include "flow/Progress.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "platform/core/ProcessWide.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Texts.h"

namespace progress {

namespace {
constexpr float kSaveEvery = 10.f;  // seconds of play between writes: a killed game loses at most these

struct Level {
    int slips = 0;
    bool itemSlipped = false;
    float unsaved = 0;  // seconds of play not yet in the store
    int unsavedDay = 0;
};
Level g;
const mm::OnEngineReset reset{"progress", [] { g = {}; }};

mm::SettingsStore& store() { return mm::Settings::store(); }
void add(const char* key, int n) { store().setInt(key, store().getInt(key, 0) + n); }

// Weeks from Monday: day 0, 1970-01-01, was a Thursday.
int weekOf(int day) { return (day + 3) / 7; }

// The size check asks for at least one digit between the two words and keeps the substr calls in
// range: "level12star" passes, "levelstar" and "levelXstar" don't.
bool isStarKey(std::string_view key) {
    constexpr std::string_view head = "level", tail = "star";
    if (key.size() <= head.size() + tail.size() || key.substr(0, head.size()) != head ||
        key.substr(key.size() - tail.size()) != tail)
        return false;
    for (char c : key.substr(head.size(), key.size() - head.size() - tail.size()))
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

// Only the slips go back to 0; seconds still waiting in `g.unsaved` have to outlive the level.
void levelStarted() { g.slips = 0; }

// Counts for the level's stars and marks the item as well. A slip before the first item sets the
// mark too, so itemAtTill has to clear it before that item is priced.
void slip() {
    ++g.slips;
    g.itemSlipped = true;
}

int slips() { return g.slips; }

int starsForSlips(int slips) { return slips <= 0 ? 3 : slips <= 2 ? 2 : 1; }

void itemAtTill() { g.itemSlipped = false; }

void itemPriced() {
    add(kPricesTaken, 1);
    if (!g.itemSlipped) add(kPricesFirstTime, 1);
    g.itemSlipped = false;
}

void customerServed() { add(kCustomersServed, 1); }

void played(float seconds, int day) {
    // Seconds of the former day are written under that day before unsavedDay moves on; a fraction
    // under one second carries over.
    if (g.unsaved > 0 && day != g.unsavedDay) savePlayTime();
    g.unsavedDay = day;
    g.unsaved += seconds;
    if (g.unsaved >= kSaveEvery) savePlayTime();
}

void savePlayTime() {
    // The store holds whole seconds: 12.7 writes 12 and leaves 0.7 for the next save, so fractions
    // aren't lost.
    const int whole = int(g.unsaved);
    if (whole <= 0) return;
    g.unsaved -= float(whole);
    const int day = g.unsavedDay;
    mm::SettingsStore& s = store();
    // The new day must be set up before the seconds are added, or they would land on the old day's
    // total. The break mark goes to 0 with it, being measured on that total.
    if (s.getInt(kPlayDay, 0) != day) {
        s.setInt(kPlayDay, day);
        s.setInt(kPlayToday, 0);
        s.setInt(kBreakSeenAt, 0);
    }
    if (s.getInt(kPlayWeek, 0) != weekOf(day)) {
        s.setInt(kPlayWeek, weekOf(day));
        s.setInt(kPlaySecondsWeek, 0);
    }
    add(kPlayToday, whole);
    add(kPlaySecondsWeek, whole);
}

// What is in the store for that day and week, and what is still unsaved.
int secondsToday(int day) {
    // Unsaved seconds count only for the day they were played: 120 stored and 7.6 unsaved give
    // 127.
    const int unsaved = g.unsavedDay == day ? int(g.unsaved) : 0;
    return (store().getInt(kPlayDay, 0) == day ? store().getInt(kPlayToday, 0) : 0) + unsaved;
}

int secondsThisWeek(int day) {
    const int unsaved = weekOf(g.unsavedDay) == weekOf(day) ? int(g.unsaved) : 0;
    return (store().getInt(kPlayWeek, 0) == weekOf(day) ? store().getInt(kPlaySecondsWeek, 0) : 0) + unsaved;
}

int breakSeenAt(int day) { return store().getInt(kPlayDay, 0) == day ? store().getInt(kBreakSeenAt, 0) : 0; }

void breakTaken(int day) {
    g.unsavedDay = day;
    savePlayTime();
    // savePlayTime returns early when less than a whole second waits, so the stored day can still
    // be an old one here, and breakSeenAt would then answer 0.
    if (store().getInt(kPlayDay, 0) != day) {
        store().setInt(kPlayDay, day);
        store().setInt(kPlayToday, 0);
    }
    store().setInt(kBreakSeenAt, secondsToday(day));
}

void startAgain() {
    mm::SettingsStore& s = store();
    for (const auto& [key, value] : s.all())
        if (isStarKey(key) && value != 0) s.setInt(key, 0);
    for (const char* key :
         {"level", "Coins", "RobotCount", "LollipopCount", kCustomersServed, kPricesTaken, kPricesFirstTime})
        if (s.getInt(key, 0) != 0) s.setInt(key, 0);
    g.slips = 0;
}

std::string report(int levels, int day) {
    mm::SettingsStore& s = store();
    int stars = 0;
    // Skips the five letters of "level", and atoi stops at "star": "level7star" gives 7. Stars of
    // levels above `levels` are left out.
    for (const auto& [key, value] : s.all())
        if (isStarKey(key) && std::atoi(key.c_str() + 5) <= levels) stars += value;
    // At least one level shows as open, even with nothing stored, and no more than `levels` when
    // that is 1 or more.
    const int open = std::max(1, std::min(s.getInt("level", 0), levels));
    using mm::texts::number;
    // Whole minutes, rounded down: 119 seconds show as 1.
    auto minutes = [](int seconds) { return mm::texts::plural("corner.minutes", seconds / 60); };
    return mm::texts::get("progress.report", {{"open", number(open)},
                                              {"levels", number(levels)},
                                              {"stars", number(stars)},
                                              {"allStars", number(3 * levels)},
                                              {"served", number(s.getInt(kCustomersServed, 0))},
                                              {"right", number(s.getInt(kPricesFirstTime, 0))},
                                              {"prices", number(s.getInt(kPricesTaken, 0))},
                                              {"today", minutes(secondsToday(day))},
                                              {"week", minutes(secondsThisWeek(day))}});
}

}  // namespace progress
