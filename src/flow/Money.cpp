/*
 * Decides which currency the game uses and writes amounts in it. A stored pick wins; without one
 * the locale decides. The result's code goes into a name slot of the scene data, refilled after
 * each pick, language change or engine reset. Amounts take their pattern from the text tables, and
 * handedOver() works out the notes a customer pays with.
 */
#include "flow/Money.h"

#include <algorithm>

#include "platform/core/ProcessWide.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Texts.h"

namespace money {

namespace {
// Before any language is in force: plain English's money, as at a fresh start.
void fresh() { mm::scene_data::setNameSlot(kNameSlot, std::string(code(forLocale({"en", ""})))); }
const mm::OnEngineReset resetSlot{"money", fresh};
// Runs fresh() during static set-up, so the slot is filled before any engine reset has happened.
const bool slotFilled = (fresh(), true);

struct Region {
    std::string_view region;
    Currency money;
};
// Regions whose own money is one of ours; any other region keeps its language's.
constexpr Region kRegions[] = {
    {"AT", Currency::Euro},   {"BE", Currency::Euro},   {"CY", Currency::Euro},   {"DE", Currency::Euro},
    {"EE", Currency::Euro},   {"ES", Currency::Euro},   {"FI", Currency::Euro},   {"FR", Currency::Euro},
    {"GR", Currency::Euro},   {"HR", Currency::Euro},   {"IE", Currency::Euro},   {"IT", Currency::Euro},
    {"LT", Currency::Euro},   {"LU", Currency::Euro},   {"LV", Currency::Euro},   {"MT", Currency::Euro},
    {"NL", Currency::Euro},   {"PT", Currency::Euro},   {"SI", Currency::Euro},   {"SK", Currency::Euro},
    {"AD", Currency::Euro},   {"MC", Currency::Euro},   {"SM", Currency::Euro},   {"VA", Currency::Euro},
    {"GB", Currency::Pound},  {"GG", Currency::Pound},  {"JE", Currency::Pound},  {"IM", Currency::Pound},
    {"US", Currency::Dollar}, {"PR", Currency::Dollar}, {"EC", Currency::Dollar}, {"SV", Currency::Dollar},
    {"CA", Currency::Dollar}, {"AU", Currency::Dollar}, {"NZ", Currency::Dollar},
};

// A range test: a currency numbered outside Euro to Dollar would be read as no pick.
bool ours(int stored) { return stored >= int(Currency::Euro) && stored <= int(Currency::Dollar); }
}  // namespace

// The region goes before the language: "en" with "GB" gives pounds, "es" with "US" dollars. An
// unlisted or empty region falls through to the language.
Currency forLocale(const language::Locale& locale) {
    for (const Region& r : kRegions)
        if (r.region == locale.region) return r.money;
    return locale.language == "en" ? Currency::Dollar : Currency::Euro;
}

Currency stored() {
    const int v = mm::Settings::store().getInt(kSettingsKey, 0);
    // Currency{0} stands for no pick.
    return ours(v) ? Currency(v) : Currency{0};
}

Currency current() {
    const Currency pick = stored();
    return pick != Currency{0} ? pick : forLocale(language::current());
}

void apply() { mm::scene_data::setNameSlot(kNameSlot, std::string(code(current()))); }

namespace {
const bool followsTheLanguage = [] {
    // Followers run after the new locale is set, so apply() already sees it.
    language::addFollower(apply);  // the money may follow the language
    return true;
}();
}  // namespace

void choose(Currency c) {
    mm::Settings::store().setInt(kSettingsKey, int(c));
    // Comes after the write, because apply() reads the pick back from the store.
    apply();
}

std::string_view sign(Currency c) {
    switch (c) {
        case Currency::Euro: return "€";
        case Currency::Pound: return "£";
        default: return "$";
    }
}

std::string_view code(Currency c) {
    switch (c) {
        case Currency::Euro: return "eur";
        case Currency::Pound: return "gbp";
        default: return "usd";
    }
}

std::string name(Currency c) { return mm::texts::get("money." + std::string(code(c))); }

namespace {
std::string withSign(const std::string& amount) {
    return mm::texts::get("money.amount", {{"amount", amount}, {"sign", std::string(sign(current()))}});
}
}  // namespace

std::string format(long long whole) { return withSign(mm::texts::number(whole)); }

std::string format(long long whole, int cents) {
    // Cents out of range are clamped, not carried: 120 becomes 99. Two digits are always written,
    // so 5 becomes "05".
    const int c = std::clamp(cents, 0, 99);
    return withSign(mm::texts::number(whole) + mm::texts::get("money.decimal") + char('0' + c / 10) +
                    char('0' + c % 10));
}

bool signFirst() {
    const std::string pattern = mm::texts::get("money.amount");
    // find() gives the largest value for a missing placeholder, so a pattern without {sign}
    // answers false.
    return pattern.find("{sign}") < pattern.find("{amount}");
}

// The notes always add up to more than the total, so change is due. If the notes were 20, 10 and
// 5, a total of 13 would give 20, 27 would give 20 and 10, and 40 would give 20, 20 and 5. A total
// below 1 gives no notes.
std::vector<int> handedOver(int total) {
    std::vector<int> notes;
    if (total < 1) return notes;
    const int largest = kDenominations.front();
    int rest = total;
    if (total >= largest) {
        notes.assign(std::size_t(total / largest), largest);
        rest = total % largest;
    }
    // The smallest note worth more than what is left; kDenominations runs largest first.
    int note = largest;
    // There is no break: the last match is the smallest note that fits. The start value already
    // exceeds rest, which is below the largest note here.
    for (int d : kDenominations)
        if (d > rest) note = d;
    notes.push_back(note);
    return notes;
}

}  // namespace money
