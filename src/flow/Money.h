// The money the checkout pays in: the euro, the pound or the dollar, each with its own notes and coins and its
// sign, written the way the language writes amounts ("3 €", "€3", "£3", "$3"). It follows the language's region
// (language::current()) until a grown-up picks one in the corner (stored under "Currency").
//
// The art of each money is counter/<code>/<denomination> ("counter/eur/5"); scenes name it with the name slot
// "{currency}" ("counter/{currency}/5"), which this module keeps filled (scene_data::setNameSlot).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "flow/Language.h"

enum class Currency { Euro = 1, Pound = 2, Dollar = 3 };

namespace money {

// The order the corner steps through; the stored pick is the enum's value (0 = follow the language).
inline constexpr std::array<Currency, 3> kCurrencies = {Currency::Euro, Currency::Pound, Currency::Dollar};
inline constexpr const char* kSettingsKey = "Currency";
inline constexpr const char* kNameSlot = "currency";
// The denominations the payment counts out, largest first.
inline constexpr std::array<int, 7> kDenominations = {100, 50, 20, 10, 5, 2, 1};

// What a customer pays `total` with where the child gives change, largest first: the smallest single note worth
// more; past the largest note, as many hundreds as the total holds and the smallest note that takes the sum past
// it (120 -> 100 + 50). So there is always change, and a drawer of every denomination can give it. Empty for a
// total under 1.
std::vector<int> handedOver(int total);

// The region's money where it is one of ours, else the language's: the dollar for English, the euro for the
// others.
Currency forLocale(const language::Locale& locale);
// The grown-ups' pick, else the money of the language in force.
Currency current();
// The grown-ups' pick: stored, and in force at once.
void choose(Currency c);
// The stored pick; Currency{0} when there is none (or the stored value is not one of ours).
Currency stored();
// Fills the art's name slot for the money in force; after the language or the pick changes.
void apply();

std::string_view sign(Currency c);  // "€"
std::string_view code(Currency c);  // "eur": the art's folder
// The money's name in the words in force ("Euro").
std::string name(Currency c);

// An amount the way the language in force writes it in the money in force: "3 €", "€3"; with cents,
// "3,50 €", "$3.50". The one place an amount on screen is written.
std::string format(long long whole);
std::string format(long long whole, int cents);
// Whether the language writes the sign before the amount ("$3") or after it ("3 €").
bool signFirst();

}  // namespace money
