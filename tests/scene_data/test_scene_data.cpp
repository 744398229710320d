// Scene files: what a good file builds, the state dump, variants, and what is read and built ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "SceneFixtures.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Registry.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace mm {

// A behaviour with one field of every kind scene data can fill, and methods to bind to.
class Probe : public Behaviour {
    MM_BEHAVIOUR(Probe)
public:
    // The plain fields start at values that hierarchy.json doesn't use for Manager, such as 0
    // against 7 here, so a field the loader skipped is noticed.
    int count = 0;
    float speed = 0;
    std::string label;
    bool ready = false;
    Vec2 offset{0, 0};
    Vec3 home{0, 0, 0};
    Color tint;
    std::vector<int> counts;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<Vec2> path;
    std::vector<Color> tints;
    // The object pointers don't own what they point to. Scene data fills them from references like
    // @Path/To/Object.
    GameObject* target = nullptr;
    GameObject* self = nullptr;
    // Entries may be null: an empty reference keeps its place in the list, so the indexes of the
    // others don't shift.
    std::vector<GameObject*> targets;
    // The reference in the file names an object, and the type of this field decides which of its
    // components is taken. An object without such a component is refused.
    Sprite* sprite = nullptr;
    std::vector<Sprite*> sprites;
    std::vector<MethodBinding> onClick;

    // Left out of reflect, so it holds what the methods recorded and nothing from a scene file.
    std::vector<Arg> calls;  // arguments levelBtn, pick and say were called with
    // Noted inside Awake, because a look at the target after the load couldn't tell whether it was
    // set before or after Awake ran.
    bool targetSetInAwake = false;
    // Shared so that the order between objects can be seen. It outlives a world, which is why the
    // fixture clears it before a test.
    static std::vector<std::string> steps;  // "Awake <path>", "Start <path>" across all probes

    void Awake() override {
        steps.push_back("Awake " + gameObject()->path());
        targetSetInAwake = target != nullptr;
    }
    void Start() override { steps.push_back("Start " + gameObject()->path()); }

    // The names given here are the keys a scene file may use on a Probe. A method's name is known
    // too, so using one as a field gets its own message.
    void reflect(Reflect& r) override {
        r.field("count", count);
        r.field("speed", speed);
        r.field("label", label);
        r.field("ready", ready);
        r.field("offset", offset);
        r.field("home", home);
        r.field("tint", tint);
        r.field("counts", counts);
        r.field("weights", weights);
        r.field("names", names);
        r.field("path", path);
        r.field("tints", tints);
        r.field("target", target);
        r.field("self", self);
        r.field("targets", targets);
        r.field("sprite", sprite);
        r.field("sprites", sprites);
        reflectBindings(r, "onClick", onClick);
        // The three methods share one body that records the argument but not which method was
        // called, so the tests tell calls apart by their arguments.
        for (const char* m : {"levelBtn", "pick", "say"}) r.method(m, [this](const Arg& a) { calls.push_back(a); });
    }
};
std::vector<std::string> Probe::steps;
// Makes the type known by name to scene files. The tests in test_bad_scenes.cpp use Probe in their
// JSON without declaring it, so they rely on this registration being linked into the same program.
MM_REGISTER(Probe);

// Stands in for a UI label: the dump must find "text" and "fillAmount" without knowing the type.
class TestLabel : public Component {
    MM_COMPONENT(TestLabel)
public:
    std::string text;
    float fillAmount = 1;
    // The two names must stay as they are, since the dump is checked for these keys.
    void reflect(Reflect& r) override {
        r.field("text", text);
        r.field("fillAmount", fillAmount);
    }
};
MM_REGISTER(TestLabel);

}  // namespace mm

namespace {

using namespace mm;
using test::kFixtures;
using test::readText;

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is static and would still hold the steps of the test before.
        Probe::steps.clear();
        world.engine().setSceneSource(scene_data::fileSource(kFixtures));
    }
    template <class C>
    C* get(const std::string& path) {
        // A path that leads nowhere is reported here by name and gives null, so a test that goes
        // on to use the result should assert on it first.
        GameObject* o = world.engine().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get<C>() : nullptr;
    }
    test::World world;
};

TEST_F(SceneLoad, BuildsHierarchyTransformsAndFields) {
    // GoogleTest evaluates the streamed message on failure alone, so reading the last log line is
    // no problem when the log is empty.
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy")) << world.log().lines.back();
    Engine& e = world.engine();

    GameObject* page = e.findPath("Canvas/Pages/WinningPage");
    ASSERT_NE(page, nullptr);
    // Looking up a path has to find inactive objects as well, or this page couldn't be reached.
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(page->parent(), e.findPath("Canvas/Pages"));

    GameObject* board = e.findPath("Shelves/Board");
    ASSERT_NE(board, nullptr);
    // Shelves at (2, 1), turned 90 degrees, scale 2: local (1, 0) lands at (2, 3).
    EXPECT_NEAR(board->position().x, 2.f, 1e-5f);
    // A turn by 90 degrees computed in floats needn't land on whole numbers, hence the tolerance.
    EXPECT_NEAR(board->position().y, 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(board->localPosition().z, 0.5f);
    EXPECT_EQ(board->localScale(), Vec3(1, 0.5f, 1));
    EXPECT_EQ(e.findPath("Shelves")->localScale(), Vec3(2, 2, 2));
    // An alpha byte of 128 becomes 128 / 255, about 0.502, and not exactly a half.
    EXPECT_EQ(board->get<Sprite>()->color, (Color{1, 0, 0, 128 / 255.f}));
    EXPECT_FALSE(board->get<BoxCollider>()->enabled());
    EXPECT_TRUE(board->get<BoxCollider>()->isTrigger);
    EXPECT_FLOAT_EQ(get<Camera>("Main Camera")->aspect, 1.5f);

    auto* p = get<Probe>("Manager");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_TRUE(p->ready);
    EXPECT_EQ(p->offset, Vec2(1, 2));
    EXPECT_EQ(p->home, Vec3(1, 2, 3));
    // A channel is its byte over 255: 0x33 is 51 and gives 0.2, and the other two come to 0.4 and
    // 0.6.
    EXPECT_EQ(p->tint, (Color{0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1}));
    EXPECT_EQ(p->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->path, (std::vector<Vec2>{{0, 0}, {1, 1}}));
    EXPECT_EQ(p->tints, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    // The page is inactive, so this also shows that references reach inactive objects.
    EXPECT_EQ(p->target, page);
    EXPECT_EQ(p->targets,
              (std::vector<GameObject*>{e.findPath("Shelves/apple"), e.findPath("Shelves/pear/Lock"), nullptr}));
    EXPECT_EQ(p->sprite, board->get<Sprite>());
    EXPECT_EQ(p->sprites, (std::vector<Sprite*>{get<Sprite>("Shelves/apple"), get<Sprite>("Shelves/pear/Lock")}));
}

TEST_F(SceneLoad, PrefabInstancesAreSeparateOverriddenAndIncluded) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy")) << world.log().lines.back();
    Engine& e = world.engine();
    EXPECT_EQ(get<Sprite>("Shelves/apple")->sprite, "goods/apple");
    EXPECT_EQ(get<Sprite>("Shelves/pear")->sprite, "goods/bread");
    EXPECT_EQ(get<Sprite>("Shelves/apple")->sortingOrder, 3);  // kept from the prefab under the override
    // The override on apple's Lock must not leak into the prefab, or pear's Lock, built from the
    // same one, would turn green too.
    EXPECT_EQ(get<Sprite>("Shelves/apple/Lock")->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(get<Sprite>("Shelves/pear/Lock")->color, Color::white());
    EXPECT_EQ(e.findPath("Shelves/pear")->localPosition(), Vec3(0, -3, 0));
    // Placing the instance moves its root; the child keeps the offset the prefab gave it.
    EXPECT_EQ(e.findPath("Shelves/pear/Lock")->localPosition(), Vec3(0.5f, 0.5f, 0));
    // Paths inside a prefab point into its own instance.
    for (const char* good : {"Shelves/apple", "Shelves/pear"}) {
        auto* p = get<Probe>(good);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->target, e.findPath(std::string(good) + "/Lock"));
        EXPECT_EQ(p->self, e.findPath(good));
    }
    // From the included file; the unused prefab is not in the scene.
    EXPECT_EQ(get<Sprite>("Girl/Bag")->sprite, "customers/bag");
    EXPECT_TRUE(get<Animator>("Girl")->getBool("Walking"));
    EXPECT_EQ(e.findPath("sign"), nullptr);
}

TEST_F(SceneLoad, PrefabArgumentsFillItsStringsAndDefaultsTheRest) {
    // The first instance passes nothing and takes the defaults, which gives c1 and
    // customers/c1_idle. The second passes 12 and walk, which gives c12 and customers/c12_walk.
    // Object names, sprite names and references are all filled, and the second object hangs under
    // the first, so the bag is found at c12/Bag12.
    const char* text = R"({"scene": "args", "prefabs": {"kid": {"params": {"n": "1", "pose": "idle"}, "objects": [
        {"name": "c{n}", "components": [{"type": "Sprite", "sprite": "customers/c{n}_{pose}"},
                                        {"type": "Probe", "target": "@Bag{n}"}]},
        {"name": "Bag{n}", "components": [{"type": "Sprite", "sprite": "bags/{n}{n}"}]}]}},
      "objects": [{"prefab": "kid"}, {"prefab": "kid", "args": {"n": "12", "pose": "walk"}}]})";
    world.engine().setSceneSource([&](const std::string&, scene_data::Roots& roots, std::string& error) {
        return scene_data::loadString(text, roots, error, "args.json");
    });
    ASSERT_TRUE(world.engine().loadSceneNow("args")) << world.log().lines.back();
    EXPECT_EQ(get<Sprite>("c1")->sprite, "customers/c1_idle");
    EXPECT_EQ(get<Sprite>("c12")->sprite, "customers/c12_walk");
    // A slot is replaced wherever it occurs in a string: {n}{n} with 12 gives 1212.
    EXPECT_EQ(get<Sprite>("c12/Bag12")->sprite, "bags/1212");
    EXPECT_EQ(get<Probe>("c12")->target, world.engine().findPath("c12/Bag12")) << "references take the argument too";
}

TEST_F(SceneLoad, EveryAwakeRunsBeforeAnyStartWithFieldsFilled) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    const std::vector<std::string> awakes{"Awake Shelves/apple", "Awake Shelves/pear", "Awake Manager"};
    // No Start is in the list yet: the load itself runs Awake, and Start waits for the first
    // frame.
    EXPECT_EQ(Probe::steps, awakes);
    for (const char* path : {"Shelves/apple", "Shelves/pear", "Manager"})
        EXPECT_TRUE(get<Probe>(path)->targetSetInAwake) << path;
    world.frames(1);
    // Three probes with one Awake and one Start each. The loop checks that the last three are
    // starts but not their order among themselves.
    ASSERT_EQ(Probe::steps.size(), 6u);
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(Probe::steps[i].rfind("Start ", 0), 0u) << Probe::steps[i];
}

TEST_F(SceneLoad, BindingsCallMethodsByNameWithTheirArguments) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    auto* manager = get<Probe>("Manager");
    auto* apple = get<Probe>("Shelves/apple");
    ASSERT_EQ(manager->onClick.size(), 3u);
    // Runs the three bindings of the list: two lead to Manager and one to the apple, which is why
    // the counts below are 2 and 1.
    call(manager->onClick);
    ASSERT_EQ(manager->calls.size(), 2u);
    // std::get throws if the argument holds another type, so these lines check the kind as well as
    // the value.
    EXPECT_EQ(std::get<int>(manager->calls[0]), 3);
    // An @ at the front otherwise marks a reference; here the argument must arrive as plain text.
    EXPECT_EQ(std::get<std::string>(manager->calls[1]), "@home");
    ASSERT_EQ(apple->calls.size(), 1u);
    EXPECT_EQ(std::get<GameObject*>(apple->calls[0]), world.engine().findPath("Shelves/pear"));

    world.log().lines.clear();
    // A binding that can't be carried out is logged and skipped. Comparing the whole log also
    // shows that neither call wrote more than its one line.
    call(MethodBinding{world.engine().findPath("Shelves/Board"), "levelBtn", {}});
    call(MethodBinding{nullptr, "levelBtn", {}});
    EXPECT_EQ(world.log().lines, (std::vector<std::string>{"No method \"levelBtn\" on Shelves/Board",
                                                           "Binding \"levelBtn\" has no target"}));

    // A copy's bindings point into the copy.
    GameObject* copy = world.engine().instantiate(*world.engine().findPath("Manager"));
    auto* copied = copy->get<Probe>();
    // The first binding led to Manager itself, so in the copy it must lead to the copy. The second
    // leads to an object that wasn't copied and keeps its target.
    EXPECT_EQ(copied->onClick[0].target, copy);
    EXPECT_EQ(copied->onClick[1].target, world.engine().findPath("Shelves/apple"));
}

TEST_F(SceneLoad, DumpShowsPlacementAndNamedFields) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    const json d = scene_data::dump(world.engine());
    EXPECT_EQ(d["scene"], "hierarchy");
    // A missing path is marked as a failure and gives an empty object, so the lambda has something
    // to return.
    auto find = [&](const std::string& path) {
        for (auto& o : d["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no " << path << " in the dump";
        return json::object();
    };
    const json board = find("Shelves/Board");
    // The dump gives the place in the world, not the local (1, 0). Exact comparison works where
    // the earlier test needed a tolerance, because the dump rounds its numbers.
    EXPECT_EQ(board["position"], json::parse("[2.0, 3.0, 0.5]"));
    EXPECT_EQ(board["rotation"], 90.0);
    // Shelves' scale of 2 times Board's (1, 0.5, 1) gives (2, 1, 2).
    EXPECT_EQ(board["scale"], json::parse("[2.0, 1.0, 2.0]"));
    // The alpha of 128 / 255 is 0.50196..., which the dump rounds to three decimals.
    EXPECT_EQ(board["color"], json::parse("[1.0, 0.0, 0.0, 0.502]"));
    EXPECT_EQ(board["sortingOrder"], -2);
    EXPECT_EQ(board["components"], json::parse(R"(["Sprite", "BoxCollider"])"));
    const json page = find("Canvas/Pages/WinningPage");
    EXPECT_EQ(page["active"], false);
    EXPECT_EQ(page["activeInHierarchy"], false);
    EXPECT_EQ(page["text"], "Well done!");
    EXPECT_EQ(page["fillAmount"], 0.5);
    EXPECT_EQ(find("Canvas")["active"], true);
    // An object with nothing to show under a name leaves the key out altogether, with no null in
    // its place.
    EXPECT_FALSE(find("Canvas").contains("color"));
    EXPECT_EQ(d["objects"].size(), 13u);
}

TEST_F(SceneLoad, LoadingTheSameFileTwiceGivesTheSameScene) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    const json first = scene_data::dump(world.engine());
    // The second load replaces the first scene. An equal dump shows that no object was left over
    // or added twice and that loading didn't alter what the file gives.
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    EXPECT_EQ(scene_data::dump(world.engine()), first);
}

TEST_F(SceneLoad, FileSourceRefusesMissingAndMisnamedFiles) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    // The first has no file, the second's file gives another scene name inside, and the third
    // would lead out of the folder and is refused by its name.
    for (const char* name : {"nothing-here", "renamed", "../hierarchy"})
        EXPECT_FALSE(world.engine().loadSceneNow(name));
    const auto& lines = world.log().lines;
    // Guards the indexes below: the size is unsigned, so taking 3 from a smaller one would wrap
    // round. Counting from the end ignores anything the good load may have logged.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[lines.size() - 3].find("nothing-here.json: can't read the file"), std::string::npos);
    EXPECT_NE(lines[lines.size() - 2].find("renamed.json: scene: the file says scene \"somewhere-else\", expected "
                                           "\"renamed\""),
              std::string::npos);
    EXPECT_NE(lines.back().find("\"../hierarchy\" is not a scene name"), std::string::npos);
    EXPECT_EQ(world.engine().sceneName(), "hierarchy");
}

// A variant is another file under the same scene name: the name stays, the file changes, and the
// choice is forgotten when the engine is reset.
TEST_F(SceneLoad, AChosenVariantLoadsItsOwnFileUnderTheSameName) {
    Engine& e = world.engine();
    // The variant's file is renamed_plain.json. The plain renamed.json is refused for the scene
    // name it gives, so a load that succeeds must have read the variant.
    ASSERT_TRUE(scene_data::chooseVariant("renamed", "plain"));
    ASSERT_TRUE(e.loadSceneNow("renamed")) << world.log().lines.back();
    EXPECT_EQ(e.sceneName(), "renamed");
    EXPECT_NE(e.findPath("Plain"), nullptr);

    // A variant becomes part of a file name, so slashes and dots are refused, and the earlier
    // choice stays.
    for (const char* bad : {"../x", "a/b", "a.b"}) EXPECT_FALSE(scene_data::chooseVariant("renamed", bad)) << bad;
    EXPECT_EQ(scene_data::chosenVariant("renamed"), "plain");

    // Choosing doesn't look for the file, so a missing one is found out by the load.
    ASSERT_TRUE(scene_data::chooseVariant("renamed", "missing"));
    EXPECT_FALSE(e.loadSceneNow("renamed"));
    EXPECT_NE(world.log().lines.back().find("renamed_missing.json: can't read the file"), std::string::npos);

    e.reset();
    EXPECT_EQ(scene_data::chosenVariant("renamed"), "");
}

// A scene read ahead loads as if it hadn't been; a file changed after it was read ahead (the scene or an
// include) loads as it is now, and a broken one is reported by the load as ever.
TEST(SceneReadAhead, LoadsWhatTheFilesSayNow) {
    const fs::path dir = fs::path(::testing::TempDir()) / "read_ahead";
    // Clears what an earlier run may have left in the temporary folder.
    fs::remove_all(dir);
    fs::create_directories(dir / "prefabs");
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next call reads it.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
    auto scene = [](const std::string& object) {
        return R"({"scene": "s", "include": ["prefabs/p.json"], "objects": [{"name": ")" + object +
               R"("}, {"prefab": "p"}]})";
    };
    // The instance in the scene gives no name of its own and takes that of the prefab's root, so
    // the test can look for the object by the name passed here.
    auto prefab = [](const std::string& object) {
        return R"({"prefabs": {"p": {"objects": [{"name": ")" + object + R"("}]}}})";
    };
    test::World world;
    Engine& e = world.engine();
    e.setSceneSource(scene_data::fileSource(dir));

    write("s.json", scene("Before"));
    write("prefabs/p.json", prefab("PartBefore"));
    scene_data::readAheadScenes(dir, {"s"}, true);
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    EXPECT_NE(e.find("Before"), nullptr);
    EXPECT_NE(e.find("PartBefore"), nullptr);

    scene_data::readAheadScenes(dir, {"s"}, true);
    // The new texts differ from the old ones in length as well, so the change can be seen from the
    // size even where both writes fall within one step of the file's clock.
    write("s.json", scene("AfterAfter"));
    write("prefabs/p.json", prefab("PartAfterAfter"));
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    EXPECT_NE(e.find("AfterAfter"), nullptr);
    EXPECT_NE(e.find("PartAfterAfter"), nullptr);

    scene_data::readAheadScenes(dir, {"s"}, true);
    // Changed after it was read ahead, so the error can come just from reading the file again at
    // the load.
    write("s.json", R"({"scene": "s", "objects": [{"name": "A", "name": "B"}]})");
    EXPECT_FALSE(e.loadSceneNow("s"));
    EXPECT_NE(world.log().lines.back().find("duplicate key"), std::string::npos) << world.log().lines.back();
}

// A scene built ahead from its files read ahead is what its load installs, the very objects; a file changed
// since (the scene or an include) loads as it is now, a broken one is left to its load to report, and a reset
// lets the objects go.
TEST(SceneBuiltAhead, LoadInstallsTheObjectsBuiltFromUnchangedFiles) {
    const fs::path dir = fs::path(::testing::TempDir()) / "built_ahead";
    fs::remove_all(dir);
    fs::create_directories(dir / "prefabs");
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
    write("s.json", R"({"scene": "s", "include": ["prefabs/p.json"], "objects": [{"name": "A"}, {"prefab": "p"}]})");
    auto prefab = [](const std::string& object) {
        return R"({"prefabs": {"p": {"objects": [{"name": ")" + object + R"("}]}}})";
    };
    write("prefabs/p.json", prefab("Part"));
    test::World world;
    Engine& e = world.engine();
    e.setSceneSource(scene_data::fileSource(dir));
    // Reads the files first, since building works from what was read ahead. The call returns true
    // even when it builds nothing, as for a broken file, so the pointer is what tells whether
    // there are objects. They belong to scene_data, and the test merely looks at them.
    auto buildAhead = [&](const std::string& scene) {
        scene_data::readAheadScenes(dir, {scene}, true);
        const scene_data::Roots* built = nullptr;
        EXPECT_TRUE(scene_data::buildAhead(dir, scene, built));
        return built;
    };

    const scene_data::Roots* built = buildAhead("s");
    ASSERT_NE(built, nullptr);
    // One root is A and the other the root of the prefab's instance.
    ASSERT_EQ(built->size(), 2u);
    GameObject* a = (*built)[0].get();
    EXPECT_EQ(e.find("A"), nullptr);  // not in the engine before its load
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    // The same address shows that the load took over the objects built ahead and didn't build
    // equal ones anew.
    EXPECT_EQ(e.find("A"), a);
    EXPECT_NE(e.find("Part"), nullptr);

    ASSERT_NE(buildAhead("s"), nullptr);
    // Only the include changes while s.json stays as it was, so the objects built ahead must be
    // dropped on account of the include alone.
    write("prefabs/p.json", prefab("PartChanged"));
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    EXPECT_NE(e.find("PartChanged"), nullptr);

    // A weak pointer doesn't keep the object alive, so it expires once the last owner has let go.
    const std::weak_ptr<GameObject> forgotten = buildAhead("s")->front();
    e.reset();
    EXPECT_TRUE(forgotten.expired());

    write("u.json", R"({"scene": "u", "objects": [{"name": "A", "name": "B"}]})");
    // A scene that can't be built ahead gives no objects, and the error message is left to the
    // load that follows.
    EXPECT_EQ(buildAhead("u"), nullptr);
    EXPECT_FALSE(e.loadSceneNow("u"));
    EXPECT_NE(world.log().lines.back().find("duplicate key"), std::string::npos) << world.log().lines.back();

    const scene_data::Roots* unread = nullptr;
    // Asking for a scene that was not read ahead is no error: the call succeeds and leaves the
    // pointer null.
    EXPECT_TRUE(scene_data::buildAhead(dir, "never_read", unread));
    EXPECT_EQ(unread, nullptr);
}
// What a scene names, read without loading it: image names wherever they are (a sprite, a list, a behaviour's
// field, an included prefab, with each instance's arguments), those the scene's code shows ("images"), the chosen
// variant's file, and the scenes said to come next.
TEST(SceneImages, ListsEveryStringThatIsAnImageAndTheNextScenes) {
    const fs::path root = fs::path(::testing::TempDir()) / "scene_images";
    fs::remove_all(root);
    // An image is a file under art with the name and .png. There is none for a/missing, which the
    // scene names, so that it must be left out of the list.
    for (const char* image :
         {"a/sprite", "a/particle", "a/field", "a/prefab", "a/variant", "a/c1", "a/c3", "a/c4", "a/ad"}) {
        fs::create_directories((root / "art" / image).parent_path());
        std::ofstream(root / "art" / (std::string(image) + ".png")) << "png";
    }
    fs::create_directories(root / "scenes" / "prefabs");
    std::ofstream(root / "scenes" / "prefabs" / "p.json") << R"({"prefabs": {"x": {"objects": [{"name": "x",
        "components": [{"type": "Sprite", "sprite": "a/prefab"}]}]},
        "c": {"params": {"n": "1"}, "objects": [{"name": "c", "components": [{"type": "Sprite", "sprite": "a/c{n}"}]}]}}})";
    // The instances of c give a/c3 and a/c4. Thing is not a type these tests register, which is no
    // obstacle because the scene is read and not built. Its label a is a folder and not an image,
    // and its count is no string, so neither is listed.
    std::ofstream(root / "scenes" / "s.json") << R"({"scene": "s", "next": ["t", "u"], "include": ["prefabs/p.json"],
        "images": ["a/ad"],
        "objects": [{"prefab": "c", "args": {"n": "3"}}, {"prefab": "c", "args": {"n": "4"}},
          {"name": "A", "components": [{"type": "Sprite", "sprite": "a/sprite"},
          {"type": "ParticleSystem", "sprites": ["a/particle", "a/missing"]},
          {"type": "Thing", "icon": "a/field", "label": "a", "count": 3}]}]})";
    std::ofstream(root / "scenes" / "s_v.json") << R"({"scene": "s", "objects": [{"name": "A", "components":
        [{"type": "Sprite", "sprite": "a/variant"}]}]})";
    Assets::setRoot(root);

    auto found = scene_data::sceneImages(root / "scenes", "s");
    // Sorted because the test doesn't depend on the order of the images. The scenes that come next
    // are compared in the order the file gives.
    std::sort(found.images.begin(), found.images.end());
    // Two of these have no instance behind them: a/c1 comes from the default of the parameter, and
    // a/prefab from a prefab the scene includes but never places.
    EXPECT_EQ(found.images, (std::vector<std::string>{"a/ad", "a/c1", "a/c3", "a/c4", "a/field", "a/particle",
                                                      "a/prefab", "a/sprite"}));
    EXPECT_EQ(found.next, (std::vector<std::string>{"t", "u"}));

    // The variant's file replaces the list and isn't added to it. The choice is held by scene_data
    // and not by this test, so it has to be undone for the later tests that use a scene named s.
    ASSERT_TRUE(scene_data::chooseVariant("s", "v"));
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "s").images, (std::vector<std::string>{"a/variant"}));
    scene_data::chooseVariant("s", "");
    // A scene without a file gives an empty list and not a failure.
    EXPECT_TRUE(scene_data::sceneImages(root / "scenes", "nothing").images.empty());
    // The root is shared by the whole program, and this test's folder means nothing to the others.
    Assets::setRoot("assets");
}
// A name slot the game fills ("counter/{currency}/5") lists the images of its value now, and a new value a new
// list, not the one kept from before.
TEST(SceneImages, ANameSlotListsTheImagesOfItsValueNow) {
    const fs::path root = fs::path(::testing::TempDir()) / "scene_images_slot";
    fs::remove_all(root);
    for (const char* image : {"m/red/5", "m/blue/5"}) {
        fs::create_directories((root / "art" / image).parent_path());
        std::ofstream(root / "art" / (std::string(image) + ".png")) << "png";
    }
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "s.json") << R"({"scene": "s", "objects": [{"name": "A", "components":
        [{"type": "Thing", "notes": ["m/{kind}/5"]}]}]})";
    Assets::setRoot(root);
    scene_data::setNameSlot("kind", "red");
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "s").images, (std::vector<std::string>{"m/red/5"}));
    // The file stays untouched between the two calls, so a kept list that was matched by the file
    // alone would still give the red image.
    scene_data::setNameSlot("kind", "blue");
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "s").images, (std::vector<std::string>{"m/blue/5"}));
    // A slot that has been given no value stays in the text as written.
    EXPECT_EQ(scene_data::fillNameSlots("m/{kind}/{other}"), "m/blue/{other}");
    Assets::setRoot("assets");
}
// The read-ahead makes the lists of the scenes it reads from the documents it parsed: what it keeps is what a
// list read on its own says, includes and arguments and the next scenes' own lists too.
TEST(SceneImages, TheReadAheadListsWhatTheFilesName) {
    const fs::path root = fs::path(::testing::TempDir()) / "scene_images_ahead";
    fs::remove_all(root);
    fs::create_directories(root / "art" / "a");
    fs::create_directories(root / "scenes" / "prefabs");
    for (const char* image : {"a/own", "a/c2", "a/next"})
        std::ofstream(root / "art" / (std::string(image) + ".png")) << "png";
    std::ofstream(root / "scenes" / "prefabs" / "p.json") << R"({"prefabs": {"c": {"params": {"n": "1"},
        "objects": [{"name": "c", "components": [{"type": "Sprite", "sprite": "a/c{n}"}]}]}}})";
    std::ofstream(root / "scenes" / "s.json") << R"({"scene": "s", "next": ["t"], "include": ["prefabs/p.json"],
        "images": ["a/own"], "objects": [{"prefab": "c", "args": {"n": "2"}}]})";
    std::ofstream(root / "scenes" / "t.json") << R"({"scene": "t", "images": ["a/next"], "objects": []})";
    Assets::setRoot(root);
    test::World world;
    // Must come before the lists are asked for, as the test is about those the read-ahead made.
    scene_data::readAheadScenes(root / "scenes", {"s"}, true);
    auto found = scene_data::sceneImages(root / "scenes", "s");
    std::sort(found.images.begin(), found.images.end());
    // The argument gives a/c2. The default would give a/c1, which has no file here and so isn't
    // listed.
    EXPECT_EQ(found.images, (std::vector<std::string>{"a/c2", "a/own"}));
    EXPECT_EQ(found.next, (std::vector<std::string>{"t"}));
    // Scene t was not asked for by name: s gives it as the next one.
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "t").images, (std::vector<std::string>{"a/next"}));
    Assets::setRoot("assets");
}
// The lists are read by the loader's rules: a scene or an included prefab nested far past the limit names nothing
// and takes nothing down, while the rest of the scene is still listed.
TEST(SceneImages, AFileTheLoaderRefusesNamesNothing) {
    const fs::path root = fs::path(::testing::TempDir()) / "scene_images_deep";
    fs::remove_all(root);
    fs::create_directories(root / "art");
    fs::create_directories(root / "scenes");
    std::ofstream(root / "art" / "a.png") << "png";
    // The image exists, so if the nested text were read after all, it would be listed and the
    // checks for an empty list would fail.
    std::ofstream(root / "art" / "b.png") << "png";
    // The text sits inside 20,000 arrays, far past the loader's limit of 32 levels, and deep
    // enough to show up a reader that recurses without a bound.
    const std::string deep = std::string(20000, '[') + "\"b\"" + std::string(20000, ']');
    std::ofstream(root / "scenes" / "deep.json") << R"({"scene": "deep", "next": ["t"], "objects": )" << deep << "}";
    std::ofstream(root / "scenes" / "p.json") << R"({"prefabs": {"p": {"objects": )" << deep << "}}}";
    // The include is refused for its depth, but s.json itself is good, so its own image must still
    // be listed.
    std::ofstream(root / "scenes" / "s.json") << R"({"scene": "s", "include": ["p.json"], "images": ["a"],
        "objects": []})";
    // The key occurs twice with two images that both exist. The file is refused as a whole, so
    // neither the first nor the last one counts.
    std::ofstream(root / "scenes" / "twice.json") << R"({"scene": "twice", "images": ["a"], "images": ["b"]})";
    Assets::setRoot(root);
    const auto deepScene = scene_data::sceneImages(root / "scenes", "deep");
    EXPECT_TRUE(deepScene.images.empty());
    EXPECT_TRUE(deepScene.next.empty());
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "s").images, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(scene_data::sceneImages(root / "scenes", "twice").images.empty());
    Assets::setRoot("assets");
}

}  // namespace
