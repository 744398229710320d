// Scene files: what a good file builds, what a bad file says (and that it leaves the loaded scene alone),
// the state dump, and that no mutation of a file takes the loader down.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/core/MethodBinding.h"
#include "platform/scene_data/SceneData.h"
#include "support/World.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace mm {

// A behaviour with one field of every kind scene data can fill, and methods to bind to.
class Probe : public Behaviour {
    MM_BEHAVIOUR(Probe)
public:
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
    GameObject* target = nullptr;
    GameObject* self = nullptr;
    std::vector<GameObject*> targets;
    Sprite* sprite = nullptr;
    std::vector<Sprite*> sprites;
    std::vector<MethodBinding> onClick;

    std::vector<Arg> calls;                 // arguments levelBtn, pick and say were called with
    bool targetSetInAwake = false;
    static std::vector<std::string> steps;  // "Awake <path>", "Start <path>" across all probes

    void Awake() override {
        steps.push_back("Awake " + gameObject()->path());
        targetSetInAwake = target != nullptr;
    }
    void Start() override { steps.push_back("Start " + gameObject()->path()); }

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
        for (const char* m : {"levelBtn", "pick", "say"})
            r.method(m, [this](const Arg& a) { calls.push_back(a); });
    }
};
std::vector<std::string> Probe::steps;
MM_REGISTER(Probe);

// Stands in for a UI label: the dump must find "text" and "fillAmount" without knowing the type.
class TestLabel : public Component {
    MM_COMPONENT(TestLabel)
public:
    std::string text;
    float fillAmount = 1;
    void reflect(Reflect& r) override {
        r.field("text", text);
        r.field("fillAmount", fillAmount);
    }
};
MM_REGISTER(TestLabel);

}  // namespace mm

namespace {

using namespace mm;
const fs::path kFixtures = fs::path(MINIMART_TEST_DIR) / "fixtures";

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::steps.clear();
        world.engine().setSceneSource(scene_data::fileSource(kFixtures));
    }
    template <class C>
    C* get(const std::string& path) {
        GameObject* o = world.engine().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get<C>() : nullptr;
    }
    test::World world;
};

TEST_F(SceneLoad, BuildsHierarchyTransformsAndFields) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy")) << world.log().lines.back();
    Engine& e = world.engine();

    GameObject* page = e.findPath("Canvas/Pages/WinningPage");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(page->parent(), e.findPath("Canvas/Pages"));

    GameObject* board = e.findPath("Shelves/Board");
    ASSERT_NE(board, nullptr);
    // Shelves at (2, 1), turned 90 degrees, scale 2: local (1, 0) lands at (2, 3).
    EXPECT_NEAR(board->position().x, 2.f, 1e-5f);
    EXPECT_NEAR(board->position().y, 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(board->localPosition().z, 0.5f);
    EXPECT_EQ(board->localScale(), Vec3(1, 0.5f, 1));
    EXPECT_EQ(e.findPath("Shelves")->localScale(), Vec3(2, 2, 2));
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
    EXPECT_EQ(p->tint, (Color{0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1}));
    EXPECT_EQ(p->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->path, (std::vector<Vec2>{{0, 0}, {1, 1}}));
    EXPECT_EQ(p->tints, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(p->target, page);
    EXPECT_EQ(p->targets, (std::vector<GameObject*>{e.findPath("Shelves/apple"), e.findPath("Shelves/pear/Lock"),
                                                    nullptr}));
    EXPECT_EQ(p->sprite, board->get<Sprite>());
    EXPECT_EQ(p->sprites, (std::vector<Sprite*>{get<Sprite>("Shelves/apple"), get<Sprite>("Shelves/pear/Lock")}));
}

TEST_F(SceneLoad, PrefabInstancesAreSeparateOverriddenAndIncluded) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy")) << world.log().lines.back();
    Engine& e = world.engine();
    EXPECT_EQ(get<Sprite>("Shelves/apple")->sprite, "goods/apple");
    EXPECT_EQ(get<Sprite>("Shelves/pear")->sprite, "goods/bread");
    EXPECT_EQ(get<Sprite>("Shelves/apple")->sortingOrder, 3);  // kept from the prefab under the override
    EXPECT_EQ(get<Sprite>("Shelves/apple/Lock")->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(get<Sprite>("Shelves/pear/Lock")->color, Color::white());
    EXPECT_EQ(e.findPath("Shelves/pear")->localPosition(), Vec3(0, -3, 0));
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
    EXPECT_EQ(get<Sprite>("c12/Bag12")->sprite, "bags/1212");
    EXPECT_EQ(get<Probe>("c12")->target, world.engine().findPath("c12/Bag12")) << "references take the argument too";
}

TEST_F(SceneLoad, EveryAwakeRunsBeforeAnyStartWithFieldsFilled) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    const std::vector<std::string> awakes{"Awake Shelves/apple", "Awake Shelves/pear", "Awake Manager"};
    EXPECT_EQ(Probe::steps, awakes);
    for (const char* path : {"Shelves/apple", "Shelves/pear", "Manager"})
        EXPECT_TRUE(get<Probe>(path)->targetSetInAwake) << path;
    world.frames(1);
    ASSERT_EQ(Probe::steps.size(), 6u);
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(Probe::steps[i].rfind("Start ", 0), 0u) << Probe::steps[i];
}

TEST_F(SceneLoad, BindingsCallMethodsByNameWithTheirArguments) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    auto* manager = get<Probe>("Manager");
    auto* apple = get<Probe>("Shelves/apple");
    ASSERT_EQ(manager->onClick.size(), 3u);
    call(manager->onClick);
    ASSERT_EQ(manager->calls.size(), 2u);
    EXPECT_EQ(std::get<int>(manager->calls[0]), 3);
    EXPECT_EQ(std::get<std::string>(manager->calls[1]), "@home");
    ASSERT_EQ(apple->calls.size(), 1u);
    EXPECT_EQ(std::get<GameObject*>(apple->calls[0]), world.engine().findPath("Shelves/pear"));

    world.log().lines.clear();
    call(MethodBinding{world.engine().findPath("Shelves/Board"), "levelBtn", {}});
    call(MethodBinding{nullptr, "levelBtn", {}});
    EXPECT_EQ(world.log().lines, (std::vector<std::string>{"No method \"levelBtn\" on Shelves/Board",
                                                           "Binding \"levelBtn\" has no target"}));

    // A copy's bindings point into the copy.
    GameObject* copy = world.engine().instantiate(*world.engine().findPath("Manager"));
    auto* copied = copy->get<Probe>();
    EXPECT_EQ(copied->onClick[0].target, copy);
    EXPECT_EQ(copied->onClick[1].target, world.engine().findPath("Shelves/apple"));
}

TEST_F(SceneLoad, DumpShowsPlacementAndNamedFields) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    const json d = scene_data::dump(world.engine());
    EXPECT_EQ(d["scene"], "hierarchy");
    auto find = [&](const std::string& path) {
        for (auto& o : d["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no " << path << " in the dump";
        return json::object();
    };
    const json board = find("Shelves/Board");
    EXPECT_EQ(board["position"], json::parse("[2.0, 3.0, 0.5]"));
    EXPECT_EQ(board["rotation"], 90.0);
    EXPECT_EQ(board["scale"], json::parse("[2.0, 1.0, 2.0]"));
    EXPECT_EQ(board["color"], json::parse("[1.0, 0.0, 0.0, 0.502]"));
    EXPECT_EQ(board["sortingOrder"], -2);
    EXPECT_EQ(board["components"], json::parse(R"(["Sprite", "BoxCollider"])"));
    const json page = find("Canvas/Pages/WinningPage");
    EXPECT_EQ(page["active"], false);
    EXPECT_EQ(page["activeInHierarchy"], false);
    EXPECT_EQ(page["text"], "Well done!");
    EXPECT_EQ(page["fillAmount"], 0.5);
    EXPECT_EQ(find("Canvas")["active"], true);
    EXPECT_FALSE(find("Canvas").contains("color"));
    EXPECT_EQ(d["objects"].size(), 13u);
}

TEST_F(SceneLoad, LoadingTheSameFileTwiceGivesTheSameScene) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    const json first = scene_data::dump(world.engine());
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    EXPECT_EQ(scene_data::dump(world.engine()), first);
}

TEST_F(SceneLoad, FileSourceRefusesMissingAndMisnamedFiles) {
    ASSERT_TRUE(world.engine().loadSceneNow("hierarchy"));
    for (const char* name : {"nothing-here", "renamed", "../hierarchy"}) EXPECT_FALSE(world.engine().loadSceneNow(name));
    const auto& lines = world.log().lines;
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
    ASSERT_TRUE(scene_data::chooseVariant("renamed", "plain"));
    ASSERT_TRUE(e.loadSceneNow("renamed")) << world.log().lines.back();
    EXPECT_EQ(e.sceneName(), "renamed");
    EXPECT_NE(e.findPath("Plain"), nullptr);

    for (const char* bad : {"../x", "a/b", "a.b"}) EXPECT_FALSE(scene_data::chooseVariant("renamed", bad)) << bad;
    EXPECT_EQ(scene_data::chosenVariant("renamed"), "plain");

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
    fs::remove_all(dir);
    fs::create_directories(dir / "prefabs");
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
    auto scene = [](const std::string& object) {
        return R"({"scene": "s", "include": ["prefabs/p.json"], "objects": [{"name": ")" + object +
               R"("}, {"prefab": "p"}]})";
    };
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
    write("s.json", scene("AfterAfter"));
    write("prefabs/p.json", prefab("PartAfterAfter"));
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    EXPECT_NE(e.find("AfterAfter"), nullptr);
    EXPECT_NE(e.find("PartAfterAfter"), nullptr);

    scene_data::readAheadScenes(dir, {"s"}, true);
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
    auto buildAhead = [&](const std::string& scene) {
        scene_data::readAheadScenes(dir, {scene}, true);
        const scene_data::Roots* built = nullptr;
        EXPECT_TRUE(scene_data::buildAhead(dir, scene, built));
        return built;
    };

    const scene_data::Roots* built = buildAhead("s");
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->size(), 2u);
    GameObject* a = (*built)[0].get();
    EXPECT_EQ(e.find("A"), nullptr);  // not in the engine before its load
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    EXPECT_EQ(e.find("A"), a);
    EXPECT_NE(e.find("Part"), nullptr);

    ASSERT_NE(buildAhead("s"), nullptr);
    write("prefabs/p.json", prefab("PartChanged"));
    ASSERT_TRUE(e.loadSceneNow("s")) << world.log().lines.back();
    EXPECT_NE(e.find("PartChanged"), nullptr);

    const std::weak_ptr<GameObject> forgotten = buildAhead("s")->front();
    e.reset();
    EXPECT_TRUE(forgotten.expired());

    write("u.json", R"({"scene": "u", "objects": [{"name": "A", "name": "B"}]})");
    EXPECT_EQ(buildAhead("u"), nullptr);
    EXPECT_FALSE(e.loadSceneNow("u"));
    EXPECT_NE(world.log().lines.back().find("duplicate key"), std::string::npos) << world.log().lines.back();

    const scene_data::Roots* unread = nullptr;
    EXPECT_TRUE(scene_data::buildAhead(dir, "never_read", unread));
    EXPECT_EQ(unread, nullptr);
}
// What a scene names, read without loading it: image names wherever they are (a sprite, a list, a behaviour's
// field, an included prefab, with each instance's arguments), those the scene's code shows ("images"), the chosen
// variant's file, and the scenes said to come next.
TEST(SceneImages, ListsEveryStringThatIsAnImageAndTheNextScenes) {
    const fs::path root = fs::path(::testing::TempDir()) / "scene_images";
    fs::remove_all(root);
    for (const char* image : {"a/sprite", "a/particle", "a/field", "a/prefab", "a/variant", "a/c1", "a/c3", "a/c4",
                              "a/ad"}) {
        fs::create_directories((root / "art" / image).parent_path());
        std::ofstream(root / "art" / (std::string(image) + ".png")) << "png";
    }
    fs::create_directories(root / "scenes" / "prefabs");
    std::ofstream(root / "scenes" / "prefabs" / "p.json") << R"({"prefabs": {"x": {"objects": [{"name": "x",
        "components": [{"type": "Sprite", "sprite": "a/prefab"}]}]},
        "c": {"params": {"n": "1"}, "objects": [{"name": "c", "components": [{"type": "Sprite", "sprite": "a/c{n}"}]}]}}})";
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
    std::sort(found.images.begin(), found.images.end());
    EXPECT_EQ(found.images, (std::vector<std::string>{"a/ad", "a/c1", "a/c3", "a/c4", "a/field", "a/particle",
                                                      "a/prefab", "a/sprite"}));
    EXPECT_EQ(found.next, (std::vector<std::string>{"t", "u"}));

    ASSERT_TRUE(scene_data::chooseVariant("s", "v"));
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "s").images, (std::vector<std::string>{"a/variant"}));
    scene_data::chooseVariant("s", "");
    EXPECT_TRUE(scene_data::sceneImages(root / "scenes", "nothing").images.empty());
    Assets::setRoot("assets");
}
// The read-ahead makes the lists of the scenes it reads from the documents it parsed: what it keeps is what a
// list read on its own says, includes and arguments and the next scenes' own lists too.
TEST(SceneImages, TheReadAheadListsWhatTheFilesName) {
    const fs::path root = fs::path(::testing::TempDir()) / "scene_images_ahead";
    fs::remove_all(root);
    fs::create_directories(root / "art" / "a");
    fs::create_directories(root / "scenes" / "prefabs");
    for (const char* image : {"a/own", "a/c2", "a/next"}) std::ofstream(root / "art" / (std::string(image) + ".png")) << "png";
    std::ofstream(root / "scenes" / "prefabs" / "p.json") << R"({"prefabs": {"c": {"params": {"n": "1"},
        "objects": [{"name": "c", "components": [{"type": "Sprite", "sprite": "a/c{n}"}]}]}}})";
    std::ofstream(root / "scenes" / "s.json") << R"({"scene": "s", "next": ["t"], "include": ["prefabs/p.json"],
        "images": ["a/own"], "objects": [{"prefab": "c", "args": {"n": "2"}}]})";
    std::ofstream(root / "scenes" / "t.json") << R"({"scene": "t", "images": ["a/next"], "objects": []})";
    Assets::setRoot(root);
    test::World world;
    scene_data::readAheadScenes(root / "scenes", {"s"}, true);
    auto found = scene_data::sceneImages(root / "scenes", "s");
    std::sort(found.images.begin(), found.images.end());
    EXPECT_EQ(found.images, (std::vector<std::string>{"a/c2", "a/own"}));
    EXPECT_EQ(found.next, (std::vector<std::string>{"t"}));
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
    std::ofstream(root / "art" / "b.png") << "png";
    const std::string deep = std::string(20000, '[') + "\"b\"" + std::string(20000, ']');
    std::ofstream(root / "scenes" / "deep.json") << R"({"scene": "deep", "next": ["t"], "objects": )" << deep << "}";
    std::ofstream(root / "scenes" / "p.json") << R"({"prefabs": {"p": {"objects": )" << deep << "}}}";
    std::ofstream(root / "scenes" / "s.json") << R"({"scene": "s", "include": ["p.json"], "images": ["a"],
        "objects": []})";
    std::ofstream(root / "scenes" / "twice.json") << R"({"scene": "twice", "images": ["a"], "images": ["b"]})";
    Assets::setRoot(root);
    const auto deepScene = scene_data::sceneImages(root / "scenes", "deep");
    EXPECT_TRUE(deepScene.images.empty());
    EXPECT_TRUE(deepScene.next.empty());
    EXPECT_EQ(scene_data::sceneImages(root / "scenes", "s").images, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(scene_data::sceneImages(root / "scenes", "twice").images.empty());
    Assets::setRoot("assets");
}

// ---- bad files

struct BadCase {
    const char* name;
    const char* json;
    const char* where;    // JSON path the message names ("" for the whole file)
    const char* problem;  // part of the message saying what is wrong
};

// A small good scene around each broken part: objects A and A/B, with a Sprite on A.
#define OBJ(...) "{\"scene\": \"bad\", \"objects\": [" __VA_ARGS__ "]}"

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
    {"BindingBadArg",
     OBJ(R"({"name": "A", "components": [{"type": "Probe",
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
    test::World world;
    Engine& e = world.engine();
    e.setSceneSource(scene_data::fileSource(kFixtures));
    ASSERT_TRUE(e.loadSceneNow("hierarchy"));
    GameObject* manager = e.findPath("Manager");
    const json before = scene_data::dump(e);

    e.setSceneSource([&](const std::string&, scene_data::Roots& roots, std::string& error) {
        return scene_data::loadString(text, roots, error, "bad.json", kFixtures);
    });
    world.log().lines.clear();
    EXPECT_FALSE(e.loadSceneNow("bad"));
    ASSERT_EQ(world.log().lines.size(), 1u);
    const std::string& line = world.log().lines[0];
    EXPECT_NE(line.find("bad.json: " + where), std::string::npos) << "expected the place " << where << " in: " << line;
    EXPECT_NE(line.find(problem), std::string::npos) << "expected \"" << problem << "\" in: " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_LT(line.size(), 300u) << line;

    EXPECT_EQ(e.sceneName(), "hierarchy");
    EXPECT_EQ(e.findPath("Manager"), manager);
    EXPECT_EQ(scene_data::dump(e), before);
}

class BadScene : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScene, IsRefusedWithOneMessageAndTheSceneStays) {
    const BadCase& c = GetParam();
    expectRefused(c.json, *c.where ? std::string(c.where) + ": " : "", c.problem);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScene, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- files far past any real scene: refused by their limit, with neither the stack nor memory run out

struct LimitCase {
    const char* name;
    std::string (*json)();
    std::string where;  // what follows the file's name in the message
    const char* problem;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string withCounts(const std::string& counts) {
    return R"({"scene": "bad", "objects": [{"name": "A", "components": [{"type": "Probe", "counts": )" + counts +
           "}]}]}";
}

// `fanOut` instances of a prefab of `fanOut` instances of ...: a small file that would build fanOut^levels objects.
std::string prefabTower(int levels, int fanOut) {
    json prefabs = json::object();
    prefabs["p0"] = {{"objects", {{{"name", "leaf"}}}}};
    for (int l = 1; l < levels; ++l) {
        json objects = {{{"name", "n"}}};
        for (int i = 0; i < fanOut; ++i)
            objects.push_back({{"prefab", "p" + std::to_string(l - 1)}, {"name", "c" + std::to_string(i)}});
        prefabs["p" + std::to_string(l)] = {{"objects", objects}};
    }
    json objects = json::array();
    for (int i = 0; i < fanOut; ++i)
        objects.push_back({{"prefab", "p" + std::to_string(levels - 1)}, {"name", "t" + std::to_string(i)}});
    return json{{"scene", "bad"}, {"prefabs", prefabs}, {"objects", objects}}.dump();
}

const LimitCase kLimits[] = {
    {"NumberTooBigForADouble", [] { return withCounts("[1, 1e400]"); }, "objects[0].components[0].counts[1]: ",
     "number overflow parsing \"1e400\""},
    {"LongNumberIsQuotedByItsEnd", [] { return withCounts("[1" + std::string(500, '9') + "]"); },
     "objects[0].components[0].counts[0]: ", "number overflow parsing ...\"999"},
    {"DeepValue", [] { return withCounts(std::string(52000, '[') + std::string(52000, ']')); },
     "objects[0].components[0].counts" + repeat("[0]", 27) + ": ", "nested deeper than 32 levels, the limit"},
    {"LongArray",
     [] {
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
         return std::string(R"({"scene": "bad", "objects": [{"name": "A", "components": [{"type": "Sprite", "col\nr)") +
                std::string(500, 'x') + "\": 1}]}]}";
     },
     "objects[0].components[0].\"col\\nrxxx", "...\" on Sprite"},
};

class SceneLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SceneLimit, IsRefusedByName) { expectRefused(GetParam().json(), GetParam().where, GetParam().problem); }

INSTANTIATE_TEST_SUITE_P(Cases, SceneLimit, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- mutated files

// Every node of a document, for picking one to break.
void collect(json& j, std::vector<json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
        for (auto& child : j) collect(child, out);
}

TEST(SceneFuzz, MutatedFilesLoadOrFailCleanly) {
    test::World world;
    const std::string good = readText(kFixtures / "hierarchy.json");
    ASSERT_FALSE(good.empty());
    std::mt19937 rng(20240601);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string chars = "{}[]\",:@#/.-0123456789eE \\ax";
    const json pool = json::parse(R"([null, 0, -1, 2.5, 1e40, -1e300, 4294967296, "", "@", "@.", "@/", "@Nope",
        "@Shelves//Board", "#zz", "#ffffff", "Sprite", "Probe", [], [1], [1, 2, 3, 4, 5], [[1, 2]], {}, {"type": 1},
        {"type": "Probe", "sprite": "@Canvas"}, {"target": "@Manager"}, true, "Canvas/Pages"])");

    std::size_t refused = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = good;
        if (round % 2 == 0) {  // bytes: mostly syntax errors, some near misses
            for (int k = 0, n = 1 + int(pick(3)); k < n; ++k) {
                const std::size_t at = pick(text.size());
                switch (pick(4)) {
                    case 0: text.erase(at, 1 + pick(8)); break;
                    case 1: text.insert(at, 1, chars[pick(chars.size())]); break;
                    case 2: text[at] = chars[pick(chars.size())]; break;
                    default: text.resize(at); break;
                }
            }
        } else {  // structure: valid JSON with a part swapped or removed
            json doc = json::parse(good);
            for (int k = 0, n = 1 + int(pick(2)); k < n; ++k) {
                std::vector<json*> nodes;
                collect(doc, nodes);
                json* node = nodes[1 + pick(nodes.size() - 1)];
                if (pick(4) == 0 && node->is_structured() && !node->empty()) {
                    if (node->is_array()) node->erase(pick(node->size()));
                    else node->erase(std::string(std::next(node->begin(), std::ptrdiff_t(pick(node->size()))).key()));
                } else {
                    *node = pool[pick(pool.size())];
                }
            }
            text = doc.dump();
        }
        scene_data::Roots roots{std::make_shared<GameObject>("sentinel")};
        std::string error;
        const bool ok = scene_data::loadString(text, roots, error, "fuzz.json", kFixtures);
        if (ok) continue;
        ++refused;
        EXPECT_EQ(error.rfind("fuzz.json: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name(), "sentinel");
    }
    EXPECT_GT(refused, 300u);  // the mutations do reach the checks
}

}  // namespace
