// What the grown-ups' corner shows of the child's play, counted as it happens and kept in the settings store
// (customers served, prices keyed or scanned right the first time, minutes played today and this week), the
// slips of the level in play, which give its stars in relaxed play, and "start again". Nothing leaves the device.
#pragma once
#include <string>

namespace progress {

inline constexpr const char* kCustomersServed = "CustomersServed";
inline constexpr const char* kPricesTaken = "PricesTaken";          // items priced at either checkout
inline constexpr const char* kPricesFirstTime = "PricesFirstTime";  // of those, right the first time
inline constexpr const char* kPlayDay = "PlayDay";                  // the day PlaySecondsToday counts
inline constexpr const char* kPlayToday = "PlaySecondsToday";
inline constexpr const char* kPlayWeek = "PlayWeek";  // the week (from Monday) PlaySecondsWeek counts
inline constexpr const char* kPlaySecondsWeek = "PlaySecondsWeek";
inline constexpr const char* kBreakSeenAt = "BreakSeenAt";  // PlaySecondsToday when a break was last taken

// ---- the level in play
void levelStarted();  // the shop floor starts: no slips yet
// A good let go outside the trolley, a wrong price confirmed, a price cleared, the scanner let go off its tag.
void slip();
int slips();
// Stars in relaxed play: none slipped 3, one or two 2, more 1.
int starsForSlips(int slips);

// ---- at the checkout
void itemAtTill();  // an item waits for its price
void itemPriced();  // its price is taken: right the first time when no slip came since itemAtTill
void customerServed();

// ---- play time, in the device's local days (Platform::localDay)
// Counts `seconds` of play on `day`; written to the store every few seconds and by savePlayTime().
void played(float seconds, int day);
void savePlayTime();
int secondsToday(int day);
int secondsThisWeek(int day);
int breakSeenAt(int day);
void breakTaken(int day);  // the reminder was dismissed now

// ---- "start again": levels, stars, coins and power-ups, and the counts above go back to a fresh start; the
// settings, the consent, the rate-us answers and the play time stay.
void startAgain();

// The corner's lines: "Levels open: 2 of 12" ... "Played this week: 55 min".
std::string report(int levels, int day);

}  // namespace progress
