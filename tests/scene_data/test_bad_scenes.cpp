// Bad scene files: what each says (and that it leaves the loaded scene alone), files far past the limits, and
// that no mutation of a file takes the loader down.
#include <gtest/gtest.h>

#include <random>

#include "SceneFixtures.h"
#include "platform/core/Engine.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using namespace mm;
using test::kFixtures;
using test::readText;

// ---- bad files

struct BadCase {
    // GoogleTest uses this as the case's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    // Handed to the loader as a whole file. OBJ saves writing the wrapper out in rows that need
    // nothing but a list of objects.
    const char* json;
    // The test adds the closing colon. For a fault in an included file, the place starts with that
    // file's name, as in ErrorInIncludedFile.
    const char* where;    // JSON path the message names ("" for the whole file)
    const char* problem;  // part of the message saying what is wrong
};

// A small good scene around each broken part: objects A and A/B, with a Sprite on A.
#define OBJ(...) "{\"scene\": \"bad\", \"objects\": [" __VA_ARGS__ "]}"

// Places count from 0, lines and columns from 1: in SyntaxError the stray } is the 14th character
// of the second line. A misspelt key can break two rules at once; with objets for objects, the
// unknown key is reported and not the missing one. ParentAfterChild is refused because a parent
// has to stand before its children in the list. Faults inside a prefab are placed under prefabs,
// not at the instance, and are found even when nothing uses the prefab.
const BadCase kBad[] = {
    {"SyntaxError", "{\"scene\": \"bad\",\n \"objects\": [}", "", "parse error at line 2, column 14"},
    {"NotAnObject", "[1, 2]", "", "expected a JSON object"},
    {"NoObjects", "{\"scene\": \"bad\"}", "", "needs \"objects\""},
    {"UnknownTopKey", "{\"scene\": \"bad\", \"objets\": []}", "objets", "unknown key \"objets\""},
    {"Settings", "{\"scene\": \"bad\", \"objects\": [], \"settings\": {}}", "settings", "as fields"},
    {"NextNotAList", "{\"scene\": \"bad\", \"next\": \"shop\", \"objects\": []}", "next", "a list of scene names"},
    {"NextNotAName", "{\"scene\": \"bad\", \"next\": [\"a\", 2], \"objects\": []}", "next[1]", ""},
    {"ImagesNotAList", "{\"scene\": \"bad\", \"images\": \"ads/a\", \"objects\": []}", "images", "a list of images"},
    {"DuplicateKey", OBJ(R"({"name": "A", "name": "B"})"), "objects[0].name", "duplicate key \"name\""},
    {"NoName", OBJ(R"({"position": [1, 2]})"), "objects[0]", "needs a \"name\""},
    {"SlashInName", OBJ(R"({"name": "A/B"})"), "objects[0].name", "no \"/\""},
    {"UnknownObjectKey", OBJ(R"({"name": "A", "positon": [1, 2]})"), "objects[0].positon", "unknown key"},
    {"BadPosition", OBJ(R"({"name": "A", "position": [1]})"), "objects[0].position", "expected [x, y] or [x, y, z]"},
    {"BadScale", OBJ(R"({"name": "A", "scale": "big"})"), "objects[0].scale", "expected [x, y] or [x, y, z]"},
    {"UnknownParent", OBJ(R"({"name": "A"}, {"name": "B", "parent": "A/C"})"), "objects[1].parent",
     "unknown parent \"A/C\" (\"A\" has no child \"C\""},
    {"ParentAfterChild", OBJ(R"({"name": "B", "parent": "A"}, {"name": "A"})"), "objects[0].parent",
     "unknown parent \"A\""},
    {"DuplicateSibling", OBJ(R"({"name": "A"}, {"name": "B", "parent": "A"}, {"name": "B", "parent": "A"})"),
     "objects[2]", "a second object named \"B\" under \"A\""},
    {"DuplicateRoot", OBJ(R"({"name": "A"}, {"name": "A"})"), "objects[1]", "a second object named \"A\""},
    {"UnknownType", OBJ(R"({"name": "A", "components": [{"type": "Sprit"}]})"), "objects[0].components[0].type",
     "unknown component type \"Sprit\""},
    {"NoType", OBJ(R"({"name": "A", "components": [{"sprite": "x"}]})"), "objects[0].components[0]",
     "needs a \"type\""},
    {"UnknownField", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "colr": [1, 1, 1]}]})"),
     "objects[0].components[0].colr", "unknown field \"colr\" on Sprite"},
    {"MethodAsField", OBJ(R"({"name": "A", "components": [{"type": "Probe", "levelBtn": 1}]})"),
     "objects[0].components[0].levelBtn", "is a method of Probe"},
    {"StringForInt", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "sortingOrder": "top"}]})"),
     "objects[0].components[0].sortingOrder", "expected a whole number, got \"top\""},
    {"FractionForInt", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "sortingOrder": 2.5}]})"),
     "objects[0].components[0].sortingOrder", "expected a whole number, got 2.5"},
    {"HugeInt", OBJ(R"({"name": "A", "components": [{"type": "Probe", "count": 99999999999}]})"),
     "objects[0].components[0].count", "out of range"},
    {"NumberForBool", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "flipX": 1}]})"),
     "objects[0].components[0].flipX", "expected true or false"},
    {"ShortVector", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "size": [1]}]})"),
     "objects[0].components[0].size", "expected [x, y]"},
    {"ColourOutOfRange", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "color": [255, 0, 0]}]})"),
     "objects[0].components[0].color[0]", "from 0 to 1"},
    {"BadHexColour", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "color": "#12345g"}]})"),
     "objects[0].components[0].color", "\"#rrggbb\""},
    {"BadListElement", OBJ(R"({"name": "A", "components": [{"type": "Probe", "counts": [1, "2"]}]})"),
     "objects[0].components[0].counts[1]", "expected a whole number"},
    {"DisabledNotBool", OBJ(R"({"name": "A", "components": [{"type": "Sprite", "enabled": "no"}]})"),
     "objects[0].components[0].enabled", "expected true or false"},
    {"RefNotAPath", OBJ(R"({"name": "A", "components": [{"type": "Probe", "target": "A"}]})"),
     "objects[0].components[0].target", "expected a reference like \"@Path/To/Object\""},
    {"RefToNothing", OBJ(R"({"name": "A", "components": [{"type": "Probe", "target": "@Nowhere"}]})"),
     "objects[0].components[0].target", "no object \"Nowhere\" at the top of the scene"},
    {"RefToMissingChild", OBJ(R"({"name": "A", "components": [{"type": "Probe", "target": "@A/B/C"}]},
                                 {"name": "B", "parent": "A"})"),
     "objects[0].components[0].target", "\"A/B\" has no child \"C\""},
    {"RefInList", OBJ(R"({"name": "A", "components": [{"type": "Probe", "targets": ["@A", "@Z"]}]})"),
     "objects[0].components[0].targets[1]", "no object \"Z\""},
    {"ComponentRefWithoutComponent", OBJ(R"({"name": "A", "components": [{"type": "Probe", "sprite": "@A"}]})"),
     "objects[0].components[0].sprite", "object \"A\" has no component of the type this field holds"},
    {"RootRefOutsidePrefab", OBJ(R"({"name": "A", "components": [{"type": "Probe", "target": "@."}]})"),
     "objects[0].components[0].target", "not in a prefab"},
    {"BindingWithoutMethod", OBJ(R"({"name": "A", "components": [{"type": "Probe", "onClick": [{"target": "@A"}]}]})"),
     "objects[0].components[0].onClick[0]", "needs a \"method\""},
    {"BindingBadArg", OBJ(R"({"name": "A", "components": [{"type": "Probe",
            "onClick": [{"target": "@A", "method": "levelBtn", "arg": true}]}]})"),
     "objects[0].components[0].onClick[0].arg", "a number, a string or a reference"},
    {"BindingBadTarget",
     OBJ(R"({"name": "A", "components": [{"type": "Probe", "onClick": [{"target": "@B", "method": "m"}]}]})"),
     "objects[0].components[0].onClick[0].target", "no object \"B\""},
    {"BindingUnknownKey",
     OBJ(R"({"name": "A", "components": [{"type": "Probe", "onClick": [{"target": "@A", "methd": "m"}]}]})"),
     "objects[0].components[0].onClick[0].methd", "unknown key"},
    {"UnknownPrefab", OBJ(R"({"prefab": "nope", "name": "A"})"), "objects[0].prefab", "unknown prefab \"nope\""},
    {"PrefabInItself",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p"}, {"prefab": "p", "name": "q"}]}},
         "objects": [{"prefab": "p"}]})",
     "prefabs.p.objects[1].prefab", "contains itself"},
    {"EmptyPrefab", R"({"scene": "bad", "prefabs": {"p": {"objects": []}}, "objects": []})", "prefabs.p.objects",
     "non-empty"},
    {"OverrideMissingComponent",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p"}]}},
         "objects": [{"prefab": "p", "override": {"Camera": {"aspect": 1}}}]})",
     "objects[0].override.Camera", "no Camera on the root of prefab \"p\""},
    {"OverrideMissingChild",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p"}]}},
         "objects": [{"prefab": "p", "override": {"Arm/Sprite": {}}}]})",
     "objects[0].override.Arm/Sprite", "has no object \"Arm\""},
    {"OverrideUnknownField",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p", "components": [{"type": "Sprite"}]}]}},
         "objects": [{"prefab": "p", "override": {"Sprite": {"colr": "#ffffff"}}}]})",
     "objects[0].override.Sprite.colr", "unknown field \"colr\" on Sprite"},
    {"TwoInstancesOneName",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p"}]}},
         "objects": [{"prefab": "p"}, {"prefab": "p"}]})",
     "objects[1]", "a second object named \"p\""},
    {"PrefabRefOutsideInstance",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p", "components": [{"type": "Probe", "target": "@Arm"}]}]}},
         "objects": [{"prefab": "p"}]})",
     "prefabs.p.objects[0].components[0].target", "\"p\" has no child \"Arm\""},
    {"ErrorInUnusedPrefab",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p", "components": [{"type": "Sprite", "colr": 1}]}]}},
         "objects": []})",
     "prefabs.p.objects[0].components[0].colr", "unknown field"},
    {"UnknownPrefabArgument",
     R"({"scene": "bad", "prefabs": {"p": {"params": {"n": "1"}, "objects": [{"name": "p{n}"}]}},
         "objects": [{"prefab": "p", "args": {"m": "2"}}]})",
     "objects[0].args.m", "prefab \"p\" has no parameter \"m\" (it has \"n\")"},
    {"ArgumentsToAPlainPrefab",
     R"({"scene": "bad", "prefabs": {"p": {"objects": [{"name": "p"}]}}, "objects": [{"prefab": "p", "args": {"n": "2"}}]})",
     "objects[0].args", "takes no arguments"},
    {"NumberAsParameterDefault",
     R"({"scene": "bad", "prefabs": {"p": {"params": {"n": 1}, "objects": [{"name": "p"}]}}, "objects": []})",
     "prefabs.p.params.n", "expected"},
    {"MissingInclude", R"({"scene": "bad", "include": ["prefabs/none.json"], "objects": []})", "include[0]",
     "can't read"},
    {"ErrorInIncludedFile", R"({"scene": "bad", "include": ["prefabs/broken.json"], "objects": []})",
     "prefabs/broken.json: prefabs.broken.objects[1].components[0].colr", "unknown field \"colr\" on Sprite"},
    {"PrefabDefinedTwice",
     R"({"scene": "bad", "include": ["prefabs/shared.json"], "prefabs": {"customer": {"objects": [{"name": "c"}]}},
         "objects": []})",
     "prefabs.customer", "defined twice (also in prefabs/shared.json)"},
};

// Loads `text` over a good scene: it must be refused with one short line naming the place (`where` follows the
// file's name) and the problem, and the good scene must stay as it was.
void expectRefused(const std::string& text, const std::string& where, const std::string& problem) {
    // The world is local, so a case has its own engine and log and can't pass or fail on what
    // another case left behind.
    test::World world;
    Engine& e = world.engine();
    // A good scene has to be in place first, or nothing would show whether a refused load disturbs
    // it.
    e.setSceneSource(scene_data::fileSource(kFixtures));
    ASSERT_TRUE(e.loadSceneNow("hierarchy"));
    GameObject* manager = e.findPath("Manager");
    const json before = scene_data::dump(e);

    // This source ignores the name it is asked for and parses the case's text under the label
    // bad.json, which the checks below expect in the message. The fixtures folder goes along so
    // that rows with an include can reach files such as prefabs/shared.json. The text is captured
    // by reference, which holds because the last load happens inside this function.
    e.setSceneSource([&](const std::string&, scene_data::Roots& roots, std::string& error) {
        return scene_data::loadString(text, roots, error, "bad.json", kFixtures);
    });
    // Drops whatever the good load logged, so that the count below covers the refused load alone.
    world.log().lines.clear();
    EXPECT_FALSE(e.loadSceneNow("bad"));
    // Stops the test here on a wrong count, since the next line indexes the first entry.
    ASSERT_EQ(world.log().lines.size(), 1u);
    const std::string& line = world.log().lines[0];
    EXPECT_NE(line.find("bad.json: " + where), std::string::npos) << "expected the place " << where << " in: " << line;
    EXPECT_NE(line.find(problem), std::string::npos) << "expected \"" << problem << "\" in: " << line;
    // Some cases hold a raw or escaped line break in their input, so the loader has to escape what
    // it quotes to keep the message on one line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Bounds how much of the input a message may quote: several limit cases carry tokens of 500
    // characters and more, which have to be cut to fit.
    EXPECT_LT(line.size(), 300u) << line;

    EXPECT_EQ(e.sceneName(), "hierarchy");
    // The dump alone would also match a scene that was torn down and built again from the same
    // file. The unchanged address tells that the object itself was kept.
    EXPECT_EQ(e.findPath("Manager"), manager);
    EXPECT_EQ(scene_data::dump(e), before);
}

// Adds nothing to the base: the type is there to tie the test below to its own table of cases, and
// the world is made in expectRefused.
class BadScene : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScene, IsRefusedWithOneMessageAndTheSceneStays) {
    const BadCase& c = GetParam();
    // The colon ends the place, so a message about objects[0].name can't pass for one about
    // objects[0]. For a fault of the whole file there is no place, and no colon is added beyond
    // the one after the file's name.
    expectRefused(c.json, *c.where ? std::string(c.where) + ": " : "", c.problem);
}

// The last argument names the tests after the rows, so a failure shows SyntaxError, say, in place
// of an index that shifts when a row is added.
INSTANTIATE_TEST_SUITE_P(Cases, BadScene, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- files far past any real scene: refused by their limit, with neither the stack nor memory run out

struct LimitCase {
    const char* name;
    // A function and not a text, so that the large inputs are built when their test runs and not
    // while the table is set up at program start. The lambdas in the table capture nothing, which
    // is what lets them convert to this pointer type.
    std::string (*json)();
    // Unlike in BadCase, the row writes the closing colon itself. That lets OddKeyIsQuotedShort
    // stop in the middle of a key that the message cuts.
    std::string where;  // what follows the file's name in the message
    const char* problem;
};

// A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The argument is spliced in as raw JSON with no escaping or checking, so callers can pass broken
// or huge values. Whatever goes wrong in it is placed at objects[0].components[0].counts or
// deeper.
std::string withCounts(const std::string& counts) {
    return R"({"scene": "bad", "objects": [{"name": "A", "components": [{"type": "Probe", "counts": )" + counts +
           "}]}]}";
}

// `fanOut` instances of a prefab of `fanOut` instances of ...: a small file that would build fanOut^levels objects.
std::string prefabTower(int levels, int fanOut) {
    // With 4 levels and a fan-out of 25, p0 builds 1 object, p1 has 1 + 25 = 26, p2 has 1 + 25 *
    // 26 = 651 and p3 has 1 + 25 * 651 = 16,276. The 25 instances at the top make 406,900, so even
    // one of them is past the limit of 10,000. At least one level is needed, or the top would name
    // a prefab that doesn't exist.
    json prefabs = json::object();
    // In a json brace list, pairs that start with a string make an object and anything else an
    // array. The extra pair of braces is what turns the single object into a list of one.
    prefabs["p0"] = {{"objects", {{{"name", "leaf"}}}}};
    for (int l = 1; l < levels; ++l) {
        // The first object of a prefab is its root and the others hang under it, so a level needs
        // one object of its own to hold its instances.
        json objects = {{{"name", "n"}}};
        // The instances are numbered because two siblings with one name would be refused for that,
        // before the object limit is reached.
        for (int i = 0; i < fanOut; ++i)
            objects.push_back({{"prefab", "p" + std::to_string(l - 1)}, {"name", "c" + std::to_string(i)}});
        prefabs["p" + std::to_string(l)] = {{"objects", objects}};
    }
    // Made an array from the start, so a fan-out of zero still gives an empty list and not null.
    json objects = json::array();
    for (int i = 0; i < fanOut; ++i)
        objects.push_back({{"prefab", "p" + std::to_string(levels - 1)}, {"name", "t" + std::to_string(i)}});
    return json{{"scene", "bad"}, {"prefabs", prefabs}, {"objects", objects}}.dump();
}

// DeepValue: the file, objects, the object, components, the component and counts are 6 levels, so
// the array at the 27th [0] is level 33, the first past 32. HugeFile holds 5 << 20 = 5,242,880
// letters against 4,194,304 bytes allowed. 1e400 is valid JSON but beyond the largest double,
// about 1.8e308. Long tokens are quoted by their end, where the reader stopped.
const LimitCase kLimits[] = {
    {"NumberTooBigForADouble", [] { return withCounts("[1, 1e400]"); },
     "objects[0].components[0].counts[1]: ", "number overflow parsing \"1e400\""},
    {"LongNumberIsQuotedByItsEnd", [] { return withCounts("[1" + std::string(500, '9') + "]"); },
     "objects[0].components[0].counts[0]: ", "number overflow parsing ...\"999"},
    {"DeepValue", [] { return withCounts(std::string(52000, '[') + std::string(52000, ']')); },
     "objects[0].components[0].counts" + repeat("[0]", 27) + ": ", "nested deeper than 32 levels, the limit"},
    {"LongArray",
     [] {
         // The first 0 and the 10,000 added ones make 10,001 entries, so the first entry over the
         // limit has index 10000, the place the message names.
         std::string list = "[0";
         for (int i = 0; i < 10000; ++i) list += ",0";
         return withCounts(list + "]");
     },
     "objects[0].components[0].counts[10000]: ", "more than 10,000 entries in one array, the limit"},
    {"TooManyObjects", [] { return prefabTower(4, 25); }, "", "more than 10,000 objects in one scene, the limit"},
    {"HugeFile", [] { return withCounts("[\"" + std::string(5 << 20, 'x') + "\"]"); }, "",
     "a scene file is at most 4,194,304 bytes"},
    {"RawControlCharacterInAString", [] { return withCounts("[\"one\ntwo\"]"); }, "",
     "must be escaped to \\u000A or \\n; last read: \"\\\"one<U+000A>\""},
    {"LongBadTokenIsQuotedByItsEnd", [] { return withCounts("[\"" + std::string(500, 'y') + "\\q\"]"); }, "",
     "; last read: ...\"yyyy"},
    {"OddKeyIsQuotedShort",
     [] {
         // In the raw string, \n stays two characters and so is a JSON escape: the file parses,
         // and the key holds a real line break. The key is 505 characters long, so the message has
         // to both escape and cut it.
         return std::string(R"({"scene": "bad", "objects": [{"name": "A", "components": [{"type": "Sprite", "col\nr)") +
                std::string(500, 'x') + "\": 1}]}]}";
     },
     "objects[0].components[0].\"col\\nrxxx", "...\" on Sprite"},
};

class SceneLimit : public ::testing::TestWithParam<LimitCase> {};

// Passes the place on as written, since these rows bring their own colon.
TEST_P(SceneLimit, IsRefusedByName) { expectRefused(GetParam().json(), GetParam().where, GetParam().problem); }

INSTANTIATE_TEST_SUITE_P(Cases, SceneLimit, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- mutated files

// Every node of a document, for picking one to break.
void collect(json& j, std::vector<json*>& out) {
    // A node goes in before its children, so the document's root is first in the list. The
    // pointers lead into the document itself and hold until its structure changes.
    out.push_back(&j);
    if (j.is_structured())
        for (auto& child : j) collect(child, out);
}

// Even rounds damage the bytes and odd rounds the structure. A mutated file may load or be
// refused; what counts is that the loader returns, and that a refusal gives one line and leaves
// the caller's roots alone.
TEST(SceneFuzz, MutatedFilesLoadOrFailCleanly) {
    test::World world;
    const std::string good = readText(kFixtures / "hierarchy.json");
    ASSERT_FALSE(good.empty());
    // The fixed seed makes a failing round come back on the next run. The generator's numbers are
    // set by the C++ standard, but how the distribution maps them may differ between standard
    // libraries.
    std::mt19937 rng(20240601);
    // Gives an index from 0 to n - 1, so n must be at least 1: the size is unsigned, and 0 - 1
    // would wrap round to the largest value.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // JSON's own marks, digits and the signs used in references and colours, so that an edit often
    // lands close to valid input.
    const std::string chars = "{}[]\",:@#/.-0123456789eE \\ax";
    // Values of the wrong kind or range for many fields, next to some that fit: broken references,
    // colours, numbers too large for an int or a float, and half-made components.
    const json pool = json::parse(R"([null, 0, -1, 2.5, 1e40, -1e300, 4294967296, "", "@", "@.", "@/", "@Nope",
        "@Shelves//Board", "#zz", "#ffffff", "Sprite", "Probe", [], [1], [1, 2, 3, 4, 5], [[1, 2]], {}, {"type": 1},
        {"type": "Probe", "sprite": "@Canvas"}, {"target": "@Manager"}, true, "Canvas/Pages"])");

    std::size_t refused = 0;
    for (int round = 0; round < 600; ++round) {
        // Starts from the good file again, so damage doesn't pile up over the rounds.
        std::string text = good;
        if (round % 2 == 0) {  // bytes: mostly syntax errors, some near misses
            for (int k = 0, n = 1 + int(pick(3)); k < n; ++k) {
                const std::size_t at = pick(text.size());
                switch (pick(4)) {
                    // Removes 1 to 8 bytes; near the end of the text, erase stops at the last one.
                    case 0: text.erase(at, 1 + pick(8)); break;
                    case 1: text.insert(at, 1, chars[pick(chars.size())]); break;
                    case 2: text[at] = chars[pick(chars.size())]; break;
                    // Cuts the text off at this point, as a half-written file would be.
                    default: text.resize(at); break;
                }
            }
        } else {  // structure: valid JSON with a part swapped or removed
            json doc = json::parse(good);
            for (int k = 0, n = 1 + int(pick(2)); k < n; ++k) {
                // Gathered anew for each edit, because the edit before may have freed or moved the
                // nodes its pointers led to.
                std::vector<json*> nodes;
                collect(doc, nodes);
                // Skips index 0, the root, so that the document as a whole is never swapped for a
                // pool value.
                json* node = nodes[1 + pick(nodes.size() - 1)];
                // About one pick in four removes a child. A leaf or an empty container has none to
                // remove, so it gets a pool value instead.
                if (pick(4) == 0 && node->is_structured() && !node->empty()) {
                    // An array loses an entry by index, an object by key. The key is copied into
                    // its own string first, because the original is destroyed with the entry.
                    if (node->is_array()) node->erase(pick(node->size()));
                    else node->erase(std::string(std::next(node->begin(), std::ptrdiff_t(pick(node->size()))).key()));
                } else {
                    *node = pool[pick(pool.size())];
                }
            }
            text = doc.dump();
        }
        // The list goes in filled, so that a refused load which cleared it or added to it would
        // show.
        scene_data::Roots roots{std::make_shared<GameObject>("sentinel")};
        std::string error;
        const bool ok = scene_data::loadString(text, roots, error, "fuzz.json", kFixtures);
        // Some edits leave a valid scene, for instance a changed letter in a label, so loading is
        // no failure.
        if (ok) continue;
        ++refused;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // test for a prefix.
        EXPECT_EQ(error.rfind("fuzz.json: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name(), "sentinel");
    }
    EXPECT_GT(refused, 300u);  // the mutations do reach the checks
}

}  // namespace
