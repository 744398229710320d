/*
 * Checks the shipped text tables and the choice of language. The first test reads the JSON
 * straight from disk and holds each language against English; the later ones go through
 * texts::load and the lookups, then language::parse and language::system. A successful load sets
 * the table that the lookups answer from, so each expectation depends on the load before it. The
 * last test works through environment variables, which the whole process shares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "flow/Language.h"
#include "platform/ui/Texts.h"
#include "support/World.h"

namespace mm {
namespace {

const std::filesystem::path kTexts = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes" / "texts";

// A missing or malformed file makes parse throw, which fails the test that asked for it.
nlohmann::json tableOf(const std::string& code) {
    std::ifstream in(kTexts / (code + ".json"));
    return nlohmann::json::parse(in);
}

// Every language says everything English says, in the same shape, and nothing English doesn't.
TEST(Texts, EveryTableHoldsEveryIdOfEnglishInItsShape) {
    // Plain auto copies the inner object out of the temporary; a reference here would dangle.
    const auto en = tableOf("en")["texts"];
    for (std::string_view code : language::kLanguages) {
        const auto t = tableOf(std::string(code))["texts"];
        for (const auto& [id, v] : en.items()) {
            // Must stop the test on failure: t is const, and indexing a const json object with an
            // absent key is undefined.
            ASSERT_TRUE(t.contains(id)) << code << " lacks " << id;
            EXPECT_EQ(t[id].is_object(), v.is_object()) << code << " " << id;
            // The slots the code fills are all there.
            for (const std::string form : {"one", "other"}) {
                // A plain string stands in for both forms, so it is simply checked twice.
                const std::string a = v.is_object() ? v[form].get<std::string>() : v.get<std::string>();
                const std::string b = t[id].is_object() ? t[id][form].get<std::string>() : t[id].get<std::string>();
                // Cuts out each slot with its braces: in "{n} min" the braces sit at 0 and 2, so
                // three characters, "{n}", are searched for in the translation.
                for (std::size_t at = a.find('{'); at != std::string::npos; at = a.find('{', at + 1))
                    EXPECT_NE(b.find(a.substr(at, a.find('}', at) - at + 1)), std::string::npos)
                        << code << " " << id << " drops a slot";
            }
        }
        for (const auto& [id, v] : t.items())
            EXPECT_TRUE(en.contains(id)) << code << " has " << id << " English hasn't";
    }
}

TEST(Texts, PluralsNumbersAndSlotsByTheLanguagesRules) {
    test::World w;
    std::string why;
    struct Case {
        const char* code;
        long long n;
        const char* customers;
        const char* number;
    };
    // Zero is plural in English but singular in French. The French thousands separator is a
    // no-break space, and a minus sign stays outside the grouping.
    for (const Case& c :
         {Case{"en", 1, "Customer", "1"}, Case{"en", 2, "Customers", "2"}, Case{"en", 0, "Customers", "0"},
          Case{"fr", 0, "Client", "0"}, Case{"fr", 2, "Clients", "2"}, Case{"de", 1, "Kunde", "1"},
          Case{"en", 1250, "Customers", "1,250"}, Case{"de", 1250000, "Kunden", "1.250.000"},
          Case{"fr", 1250, "Clients", "1\u00a0250"}, Case{"es", -4500, "Clientes", "-4.500"}}) {
        ASSERT_TRUE(texts::load(kTexts, c.code, why)) << why;
        EXPECT_EQ(texts::plural("start.customers", c.n), c.customers) << c.code << " " << c.n;
        EXPECT_EQ(texts::number(c.n), c.number) << c.code;
    }
    // The loop ended on Spanish, so English has to be loaded again.
    ASSERT_TRUE(texts::load(kTexts, "en", why)) << why;
    EXPECT_EQ(texts::get("counter.total", {{"total", "32"}}), "Total = 32");
    // The count fills its slot without being passed as one.
    EXPECT_EQ(texts::plural("corner.minutes", 5), "5 min");
    EXPECT_EQ(texts::get("no.such.id"), "no.such.id") << "a missing id shows as itself, never as nothing";
}

TEST(Texts, ABadTableIsRefusedByNameAndTheOneInUseStays) {
    test::World w;
    const auto dir = std::filesystem::path(testing::TempDir()) / "texts_bad";
    std::filesystem::create_directories(dir);
    // The directory can outlive a run, and copy_file would throw on an existing file without this
    // option.
    std::filesystem::copy_file(kTexts / "en.json", dir / "en.json", std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the table is fully written
    // before load reads it. Its plural entry has "one" but no "other".
    std::ofstream(dir / "xx.json") << R"({"texts": {"page.level": {"one": "Stufe"}}})";
    std::string why;
    // Gives the two refused loads below a table to leave in place.
    ASSERT_TRUE(texts::load(kTexts, "de", why)) << why;
    EXPECT_FALSE(texts::load(dir, "xx", why));
    EXPECT_NE(why.find("xx.json: texts.page.level"), std::string::npos) << why;
    EXPECT_FALSE(texts::load(dir, "zz", why)) << "no table";
    EXPECT_EQ(texts::language(), "de");
    EXPECT_EQ(texts::get("page.paused"), "Pause");
}

TEST(Language, LocaleNamesAndTheSystemsOrder) {
    struct Case {
        const char* name;
        // No language means parse must return nothing; an empty region means the name had none.
        std::optional<std::string> language, region;
    };
    for (const Case& c : {Case{"de_AT.UTF-8", "de", "AT"}, Case{"en-GB", "en", "GB"}, Case{"fr", "fr", ""},
                          Case{"pt_BR@euro", "pt", "BR"}, Case{"C", std::nullopt, std::nullopt},
                          Case{"C.UTF-8", std::nullopt, std::nullopt}, Case{"ja_JP", std::nullopt, std::nullopt},
                          Case{"", std::nullopt, std::nullopt}, Case{"EN_us", "en", "US"}}) {
        auto l = language::parse(c.name);
        EXPECT_EQ(l.has_value(), c.language.has_value()) << c.name;
        if (l && c.language) {
            EXPECT_EQ(l->language, *c.language) << c.name;
            EXPECT_EQ(l->region, *c.region) << c.name;
        }
    }
    struct Env {
        // In order of precedence, strongest first; nullptr leaves the variable unset.
        const char *list, *all, *messages, *lang, *expect;
    };
    // "C" in LC_ALL is passed over, so LANG gives "de"; "ja_JP" there is not, and ends in English.
    // Within the list, "ja" is skipped and "pt-PT" wins.
    for (const Env& e :
         {Env{nullptr, nullptr, nullptr, "es_ES.UTF-8", "es"}, Env{nullptr, nullptr, "it_IT", "es_ES.UTF-8", "it"},
          Env{nullptr, "fr_FR", "it_IT", "es_ES", "fr"}, Env{nullptr, "C", nullptr, "de_DE", "de"},
          Env{nullptr, "ja_JP", nullptr, "de_DE", "en"}, Env{"ja,pt-PT,de", nullptr, nullptr, "de_DE", "pt"},
          Env{nullptr, nullptr, nullptr, nullptr, "en"}}) {
        // Unsetting matters as much as setting, or a value from the previous row would leak into
        // this one.
        auto set = [](const char* var, const char* v) { v ? setenv(var, v, 1) : unsetenv(var); };
        set("MINIMART_LANGUAGES", e.list);
        set("LC_ALL", e.all);
        set("LC_MESSAGES", e.messages);
        set("LANG", e.lang);
        EXPECT_EQ(language::system().language, e.expect) << (e.all ? e.all : "-") << " " << (e.lang ? e.lang : "-");
    }
    for (const char* var : {"MINIMART_LANGUAGES", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(var);
}

}  // namespace
}  // namespace mm
