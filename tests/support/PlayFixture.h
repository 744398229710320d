// A small shop floor built in code, with everything the play-flow behaviours look up by name.
// Header only: it needs the game's behaviours, which the support library doesn't link.
#pragma once
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/MainScript.h"
#include "flow/UIFunctions.h"
#include "menus/selectionmain.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shopping/ShoppingScene.h"
#include "shopping/ShoppingTimeManager.h"
#include "support/World.h"

namespace mm::test {

// Builds a playable shop scene from plain objects, giving them the names and links that the game's
// behaviours expect. A test calls level first, then buildShop, which runs buildFlow for the
// camera, pages and sounds and adds shelves, customer templates and the clock around them. Nothing
// runs until the test advances world, so everything is in place before the first frame. The
// pointers are shortcuts to the created objects and are null until the build methods set them;
// building again after an engine reset replaces them.
struct PlayFixture {
    // Declared first so that it is constructed before the other members and before the constructor
    // body installs the store.
    World world;
    MemorySettings store;
    Engine& e = Engine::get();
    ShoppingScene* shop = nullptr;
    ShoppingTimeManager* timer = nullptr;
    GameObject* camera = nullptr;
    GameObject* startingPage = nullptr;
    GameObject* pausePage = nullptr;
    GameObject* winningPage = nullptr;
    GameObject* losingPage = nullptr;
    UIFunctions* ui = nullptr;

    // World resets the engine, and with it every process-wide value of the game.
    PlayFixture() { Settings::use(&store); }
    // Settings holds the address of store, so it is detached here, before the member itself is
    // destroyed.
    ~PlayFixture() { Settings::use(nullptr); }

    // Writes static members, so it needs no fixture object and holds for whichever floor is built
    // next.
    static void level(int customers, int items, int seconds, int number = 1) {
        selectionmain::numberOfCharacterApears = customers;
        selectionmain::numberOfItemsUsedForDrag = items;
        selectionmain::selectedTimeForThisLevel = seconds;
        selectionmain::selectedLevelNumber = number;
    }

    GameObject* page(const std::string& name, GameObject* canvas) {
        GameObject* p = e.createObject(name, canvas);
        // Scale zero is the closed state, so a page takes up no room until the game opens it.
        p->setLocalScale({0, 0, 0});
        GameObject* label = e.createObject("LevelCountText", p);
        label->add<ui::Text>();
        return p;
    }

    // The flow part: GamePlay, MainScript with its pages, sounds and confetti.
    void buildFlow() {
        // Created before the rest of the shop because buildShop hangs the demand panel on it.
        camera = e.createObject("Main Camera");
        camera->setLocalPosition({ShoppingScene::kLeftEnd, 0, -10});
        camera->add<Camera>()->orthographicSize = 3.2f;
        GameObject* canvas = e.createObject("Canvas");
        startingPage = page("startingPage", canvas);
        e.createObject("CustomerCountText", startingPage)->add<ui::Text>();
        e.createObject("CoinsText", startingPage)->add<ui::Text>();
        for (const char* b : {"RobotBuyingButton", "LollipopBuyingButton"}) {
            GameObject* button = e.createObject(b, startingPage);
            button->add<ui::Button>();
            e.createObject("Count", button)->add<ui::Text>();
        }
        pausePage = page("PausePage", canvas);
        winningPage = page("WinningPage", canvas);
        for (int i = 0; i < 3; ++i) {
            GameObject* slot = e.createObject("Star (" + std::to_string(i) + ")", winningPage);
            // The lit picture of each star starts switched off, so an active one must have been
            // earned.
            e.createObject("lit", slot)->setActive(false);
        }
        losingPage = page("LosingPage", canvas);
        GameObject* flow = e.createObject("GameFlow");
        flow->add<GamePlay>();
        auto* main = flow->add<MainScript>();
        // MainScript gets its pages as pointers, so they must exist by this point.
        main->startingPage = startingPage;
        main->PausePage = pausePage;
        main->WinningPage = winningPage;
        main->LosingPage = losingPage;
        ui = flow->add<UIFunctions>();
        // Of these sounds, just walksound loops.
        for (std::string s : {"btn1sound", "btnsound", "click", "walksound", "letsplay", "tryagain"})
            sound(s, s == "walksound");
        for (int i = 1; i <= 9; ++i) sound(std::to_string(i), false);
        for (int i = 11; i <= 15; ++i) e.createObject(std::to_string(i))->add<ParticleSystem>();
    }

    void sound(const std::string& name, bool loop) {
        auto* src = e.createObject(name)->add<AudioSource>();
        // The clip takes the name of its object, which is why tests can look for names such as
        // btnsound in the record of played clips.
        src->clip = name;
        src->loop = loop;
    }

    GameObject* good(const std::string& name, Vec2 at, GameObject* parent) {
        GameObject* g = e.createObject(name, parent);
        g->setPosition({at, 0});
        auto* s = g->add<Sprite>();
        s->sprite = "goods/" + name;
        s->size = {0.7f, 0.7f};
        // A square of 0.7 units that matches the sprite size. With goods 1 unit apart this leaves
        // gaps of 0.3, so a press on the centre of one never touches its neighbour.
        g->add<PolygonCollider>()->points = {{-0.35f, -0.35f}, {0.35f, -0.35f}, {0.35f, 0.35f}, {-0.35f, 0.35f}};
        return g;
    }

    // The shop floor: `goods` unlocked goods 1 unit apart from x = 0, `figures` customer templates.
    void buildShop(int goods = 6, int figures = 3, int locked = 0) {
        buildFlow();
        GameObject* shelves = e.createObject("Shelves");
        // Starts empty; the scene puts its customers under it when it starts.
        GameObject* characters = e.createObject("Characters");
        GameObject* templates = e.createObject("Templates");
        GameObject* panel = e.createObject("DemandPanel", camera);
        // The camera stands at z = -10, so a local z of 10 places the panel at z = 0, level with
        // the goods.
        panel->setLocalPosition({-3, 2, 10});
        e.createObject("Grid", panel);
        GameObject* moves = e.createObject("MovementButtons");
        GameObject* next = e.createObject("NextButton");
        next->add<ui::Button>();
        // Like the rate-us box and the indicator, it starts hidden, so a test that finds it active
        // knows the game showed it.
        next->setActive(false);
        GameObject* rate = e.createObject("RateUsBox");
        rate->setActive(false);
        GameObject* hand = e.createObject("Indicator");
        hand->setActive(false);
        GameObject* count = e.createObject("CustomerCount");
        auto* countText = count->add<ui::Text>();

        GameObject* timerObj = e.createObject("TimerCount");
        timer = timerObj->add<ShoppingTimeManager>();
        e.createObject("TimeText", timerObj)->add<ui::Text>()->text = "scene text";
        auto* tick = timerObj->add<AudioSource>();
        tick->clip = "tick";
        tick->loop = true;
        tick->playOnAwake = true;
        // Disabled but set to play on awake, so enabling it is enough to start the ticking.
        tick->setEnabled(false);
        timer->soundSource = tick;

        shop = e.createObject("ShoppingScene")->add<ShoppingScene>();
        for (int i = 0; i < goods; ++i)
            shop->arrayOfUnlockedItems.push_back(this->good("good" + std::to_string(i), {float(i), 0}, shelves));
        for (int i = 0; i < locked; ++i) {
            // Locked goods continue the row: with 3 unlocked and 5 locked they stand at x = 3 to
            // 7.
            GameObject* g = this->good("locked" + std::to_string(i), {float(goods + i), 0}, shelves);
            g->get<Sprite>()->color = {0.4f, 0.4f, 0.4f, 1};
            // Must stay the first child, because the unlocking test reads it by index 0.
            e.createObject("Lock", g);
            g->get<Sprite>()->sortingOrder = 0;
            shop->arrayOfLockedItems.push_back(g);
        }
        for (int i = 0; i < figures; ++i) {
            GameObject* t = e.createObject("Customer" + std::to_string(i), templates);
            // Templates stay hidden; the customers in the scene are separate objects under
            // Characters.
            t->setActive(false);
            t->setLocalPosition({-6, -1, 0});
            t->add<Animator>();
            GameObject* trolley = e.createObject("Trolley", t);
            // One unit to the right of the figure and a child of it, so it moves along when the
            // customer walks.
            trolley->setLocalPosition({1, 0, 0});
            trolley->add<Sprite>()->size = {1.4f, 1.2f};
            shop->arrayOfTotalCharacters.push_back(t);
        }
        (void)characters;
        // These links are plain fields, not lookups by name, so a new field in the scene that a
        // test relies on has to be set here too.
        shop->gridPanel = panel;
        shop->MovementButtonContainer = moves;
        shop->nextButton = next;
        shop->rateUsBox = rate;
        shop->indicator = hand;
        shop->CustomerCountManagerText = countText;
    }

    // The screen point of a world point under the scene camera.
    Vec2 screenOf(Vec3 world) const { return camera->get<Camera>()->worldToScreen(world); }
};

}  // namespace mm::test
