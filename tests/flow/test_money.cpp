// The money of home: which money a locale means, a grown-up's pick over it, and amounts written as each
// language writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/Money.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Texts.h"
#include "support/CaseName.h"
#include "support/World.h"

namespace mm {
namespace {

const std::filesystem::path kTexts = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes" / "texts";

// Settings holds one process-wide pointer, so each test aims it at a store of its own and clears
// it in the destructor's body. That body runs before the members are destroyed, so Settings never
// points at a dead store.
class Money : public ::testing::Test {
protected:
    Money() { Settings::use(&store); }
    ~Money() override { Settings::use(nullptr); }
    // The locale in force, with its table, as --lang or the corner leaves it.
    void speak(const std::string& language, const std::string& region = "") {
        std::string why;
        // The table comes first, then the locale that reads it. A failed ASSERT only leaves this
        // helper: the failure is recorded, but the calling test runs on.
        ASSERT_TRUE(texts::load(kTexts, language, why)) << why;
        ASSERT_TRUE(language::use({language, region}, why)) << why;
    }

    test::World world;
    MemorySettings store;
};

struct RegionCase {
    const char* language;
    const char* region;
    Currency money;
};

TEST_F(Money, EachLocaleMeansTheMoneyOfItsRegionElseOfItsLanguage) {
    // The rows pair up to show the order of the rule. A region with a money of its own wins: en
    // alone is Dollar, but en-IE is Euro; es-ES is Euro, but es-US is Dollar. A region without one
    // falls back to the language: en-IN gives Dollar, de-CH and pt-BR give Euro.
    for (const RegionCase& c : {RegionCase{"de", "DE", Currency::Euro}, RegionCase{"de", "AT", Currency::Euro},
                                RegionCase{"fr", "", Currency::Euro}, RegionCase{"es", "ES", Currency::Euro},
                                RegionCase{"it", "IT", Currency::Euro}, RegionCase{"pt", "PT", Currency::Euro},
                                RegionCase{"en", "IE", Currency::Euro}, RegionCase{"en", "GB", Currency::Pound},
                                RegionCase{"en", "US", Currency::Dollar}, RegionCase{"en", "", Currency::Dollar},
                                RegionCase{"en", "IN", Currency::Dollar}, RegionCase{"es", "US", Currency::Dollar},
                                RegionCase{"fr", "CA", Currency::Dollar}, RegionCase{"de", "CH", Currency::Euro},
                                RegionCase{"pt", "BR", Currency::Euro}})
        EXPECT_EQ(money::forLocale({c.language, c.region}), c.money) << c.language << "-" << c.region;
}

struct FormatCase {
    const char* language;
    const char* region;
    long long whole;
    int cents;  // -1: a whole amount
    const char* shown;
};

class MoneyFormat : public Money, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(MoneyFormat, AnAmountIsWrittenTheLanguagesWayWithItsMoneysSign) {
    const FormatCase& c = GetParam();
    speak(c.language, c.region);
    // A negative cents value picks the overload without cents, so 3 with -1 is "3 €", while 3 with
    // 50 is "3,50 €".
    EXPECT_EQ(c.cents < 0 ? money::format(c.whole) : money::format(c.whole, c.cents), c.shown);
}

// The edge cases among the rows: 5 cents are padded to "3,05", 1250 is grouped as "1.250" or
// "1,250", and fr-CA takes its layout from the language but its sign from the region. The no-break
// space keeps amount and sign on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyFormat,
    ::testing::Values(FormatCase{"de", "", 3, -1, "3\u00a0€"}, FormatCase{"de", "", 3, 50, "3,50\u00a0€"},
                      FormatCase{"fr", "FR", 12, -1, "12\u00a0€"}, FormatCase{"es", "", 3, 5, "3,05\u00a0€"},
                      FormatCase{"it", "", 1250, -1, "1.250\u00a0€"}, FormatCase{"pt", "", 0, -1, "0\u00a0€"},
                      FormatCase{"en", "IE", 3, -1, "€3"}, FormatCase{"en", "IE", 3, 50, "€3.50"},
                      FormatCase{"en", "GB", 3, -1, "£3"}, FormatCase{"en", "US", 3, -1, "$3"},
                      FormatCase{"en", "", 1250, 99, "$1,250.99"}, FormatCase{"fr", "CA", 7, -1, "7\u00a0$"}),
    [](const auto& i) {
        // gtest refuses two cases of one name, and some rows differ only in their cents (de, 3, -1
        // and de, 3, 50), so every input goes into the name.
        return test::caseName(i.param.language, i.param.region, "_", i.param.whole, "_", i.param.cents);
    });

TEST_F(Money, AGrownUpsPickIsStoredAndHoldsOverTheLanguage) {
    speak("de");
    EXPECT_EQ(money::current(), Currency::Euro);
    // Currency{0} stands for no pick. current() already answers Euro here, from the language,
    // without anything being stored.
    EXPECT_EQ(money::stored(), Currency{0}) << "nothing picked yet";
    EXPECT_EQ(scene_data::fillNameSlots("counter/{currency}/5"), "counter/eur/5");

    money::choose(Currency::Pound);
    EXPECT_EQ(store.getInt(money::kSettingsKey, 0), int(Currency::Pound));
    EXPECT_EQ(money::format(4), "4\u00a0£") << "the pick's sign, the language's way";
    EXPECT_EQ(scene_data::fillNameSlots("counter/{currency}/5"), "counter/gbp/5") << "and its notes";
    speak("en", "US");
    EXPECT_EQ(money::current(), Currency::Pound) << "a new language keeps the pick";
    EXPECT_EQ(money::format(4), "£4");

    // Written past choose(), as a damaged store would hold it. The locale is then put in force
    // again before the money is read.
    store.setInt(money::kSettingsKey, 9);  // not one of ours: the language's money again
    speak("en", "US");
    EXPECT_EQ(money::current(), Currency::Dollar);
    // Only the slot it knows is filled; {other} comes back untouched.
    EXPECT_EQ(scene_data::fillNameSlots("counter/{currency}/1 and {other}"), "counter/usd/1 and {other}");
}

// What a customer hands over on a give-change level: always more than the total, the smallest such note, past
// the largest note as many hundreds as the total holds and one note more.
TEST(HandedOver, TheSmallestNotesWorthMoreThanTheTotal) {
    // Below 100 one note does: 37 gives 50, but 50 gives 100, since an exact note leaves no
    // change. From 100 on, the hundreds come first and the rest picks the last note: 203 is two
    // hundreds with 3 left, so a 5 follows; 100 leaves 0, so a 1 does. Zero and negative totals
    // give no notes.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {}},     {1, {2}},        {3, {5}},         {5, {10}},         {37, {50}},        {50, {100}},
        {99, {100}}, {100, {100, 1}}, {120, {100, 50}}, {160, {100, 100}}, {199, {100, 100}}, {203, {100, 100, 5}},
        {-4, {}},
    };
    for (const auto& [total, notes] : cases) EXPECT_EQ(money::handedOver(total), notes) << "total " << total;
}

}  // namespace
}  // namespace mm
