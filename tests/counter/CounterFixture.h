// A small calculator counter built in code, with every object the counter looks up by name, on top of the
// play-flow fixture (GamePlay, MainScript and its pages, sounds, confetti). Header only, like PlayFixture.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "counter/CashRegisterScene.h"
#include "counter/CustomerTimeManager.h"
#include "counter/PowerUps.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/ui/Image.h"
#include "support/PlayFixture.h"

namespace mm::test {

struct CounterFixture {
    PlayFixture play;
    Engine& e = Engine::get();
    World& world = play.world;
    MemorySettings& store = play.store;

    CashRegisterScene* counter = nullptr;
    CustomerTimeManager* bar = nullptr;
    PowerUps* powerUps = nullptr;
    GameObject* items = nullptr;
    GameObject* calculator = nullptr;
    GameObject* drawerTray = nullptr;
    GameObject* receiptTemplate = nullptr;
    AudioSource* tick = nullptr;
    std::vector<GameObject*> sides, fronts;

    // Items wait on the belt at world (1, 1.2): ItemsParent at (-8, 1.2), the belt end at local x 9.
    static constexpr Vec3 kItemsParentAt{-8, 1.2f, 0};
    static constexpr Vec3 kBeltEnd{1, 1.2f, 0};

    // The hand-over record as a shop floor leaves it: one (character number, list) per customer.
    static void handOver(const std::vector<std::pair<int, std::vector<std::string>>>& customers) {
        ShoppingScene::arrayOfCharacterNumberUsed.clear();
        ShoppingScene::arrayOfItemsOfCharacter.clear();
        for (const auto& [number, list] : customers) {
            ShoppingScene::arrayOfCharacterNumberUsed.push_back(number);
            ShoppingScene::arrayOfItemsOfCharacter.push_back(list);
        }
        selectionmain::numberOfCharacterApears = int(customers.size());
    }

    GameObject* boxSprite(const std::string& name, Vec3 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = e.createObject(name, parent);
        o->setPosition(at);
        o->add<Sprite>()->size = size;
        return o;
    }
    GameObject* label(const std::string& name, GameObject* parent) {
        GameObject* o = e.createObject(name, parent);
        o->add<ui::Text>();
        return o;
    }
    GameObject* button(const std::string& name) {
        GameObject* b = e.createObject(name);
        b->add<ui::Button>()->interactable = false;
        label("Count", b);
        b->setActive(false);
        return b;
    }

    // A fresh engine and log, for the next case of a table.
    void reset() {
        e.reset();
        world.log().lines.clear();
        world.platform().clearRecord();
        sides.clear();
        fronts.clear();
    }

    // `goods` items named good0.., `figures` customer figures.
    void build(int goods = 6, int figures = 3) {
        sides.clear();
        fronts.clear();
        play.buildFlow();
        play.camera->setLocalPosition({0, 0, -10});
        counter = e.createObject("CashRegister")->add<CashRegisterScene>();
        buildBelt(goods);
        buildCustomers(figures);
        buildTill();
        buildPatienceBar();
        buildBoardsAndPowerUps();
    }

    // `goods` items named good0.. on the belt, hidden until their customer comes, each with a price tag.
    void buildBelt(int goods) {
        CashRegisterScene* c = counter;
        items = e.createObject("Items");
        items->setPosition(kItemsParentAt);
        for (int i = 0; i < goods; ++i) {
            GameObject* item =
                boxSprite("good" + std::to_string(i), {-16.54f, kItemsParentAt.y, 0}, {0.6f, 0.6f}, items);
            item->add<PolygonCollider>()->points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
            item->setActive(false);
            label("Price", e.createObject("Tag", item));
            c->arrayOfTotelItems.push_back(item);
        }
        c->ItemsParent = items;
    }

    // `figures` customers, each seen from the side walking in and from the front at the till.
    void buildCustomers(int figures) {
        CashRegisterScene* c = counter;
        for (int i = 0; i < figures; ++i) {
            GameObject* side = e.createObject("Side" + std::to_string(i));
            side->setPosition({-17.19f, -0.2f, 0});
            side->add<Animator>();
            side->setActive(false);
            sides.push_back(side);
            GameObject* front = e.createObject("Front" + std::to_string(i));
            front->setPosition({-1.01f, -0.2f, 0});
            front->setActive(false);
            fronts.push_back(front);
        }
        c->arrayOfTotalCharactersSide = sides;
        c->arrayOfTotalCharactersFront = fronts;
    }

    // The bag, the purse with a note, the calculator, the cash machine with its receipt and the drawer.
    void buildTill() {
        CashRegisterScene* c = counter;
        c->Bag = boxSprite("Bag", {0.92f, -1.8f, 0}, {1, 1});
        c->Bag->setLocalScale({0, 0, 0});
        c->Purse = boxSprite("Purse", {0.7251353f, -1.586f, 0}, {0.8f, 0.6f});
        c->Purse->setLocalScale({0, 0, 0});
        e.createObject("100", c->Purse)->setLocalPosition({0, 0.1f, 0});

        calculator = e.createObject("Calculator");
        calculator->setPosition({-3, 0, 0});
        label("UserAreaText", calculator);
        label("TotelAreaText", calculator);
        e.createObject("Button (Plus)", calculator)->setLocalPosition({0.5f, -1, 0});
        e.createObject("Button (Equal)", calculator)->setLocalPosition({1, -1.5f, 0});
        c->calculator = calculator;

        GameObject* machine = e.createObject("CashierMachine");
        machine->setPosition({2.5f, 0, 0});
        e.createObject("CashDrawer", machine)->setActive(false);
        receiptTemplate = boxSprite("receipt", {2.6f, 0.4f, 0}, {0.4f, 0.6f}, machine);
        receiptTemplate->get<Sprite>()->color = {0.8f, 0.8f, 0.8f, 0.5f};
        c->cashierMachine = machine;

        drawerTray = e.createObject("CashDrawerTray");
        drawerTray->setPosition({1.693f, -0.772f, 0});
        drawerTray->setLocalScale({0, 0, 0});
        float slotX = -0.6f;
        for (const char* d : {"1", "2", "5", "10", "20", "50", "100"}) {
            e.createObject(d, drawerTray)->setLocalPosition({slotX, 0.1f, 0});
            slotX += 0.2f;
        }
        c->cashDrawerObject = drawerTray;
        c->arrayOfNotesTextures = {"notes/1", "notes/2", "notes/5", "notes/10", "notes/20", "notes/50", "notes/100"};
    }

    // The patience bar, with its ticking.
    void buildPatienceBar() {
        CashRegisterScene* c = counter;
        GameObject* barObj = e.createObject("CustomerTimeBar");
        bar = barObj->add<CustomerTimeManager>();
        e.createObject("Fill", barObj)->add<ui::Image>()->fillMethod = ui::FillMethod::Horizontal;
        tick = barObj->add<AudioSource>();
        tick->clip = "tick";
        tick->loop = true;
        tick->playOnAwake = true;
        tick->setEnabled(false);
        bar->soundSource = tick;
        barObj->setActive(false);
        c->customerTimeBar = barObj;
    }

    // The counts, the particles, the belt, the hand and the power-ups; every sound the counter plays.
    void buildBoardsAndPowerUps() {
        CashRegisterScene* c = counter;
        c->CustomerCountManagerText = label("CustomerCount", nullptr)->get<ui::Text>();
        c->UsersCoinsCountText = label("Coins", nullptr)->get<ui::Text>();
        c->coinsPS = e.createObject("CoinsPS")->add<ParticleSystem>();
        c->hitPS = e.createObject("HitPS")->add<ParticleSystem>();
        GameObject* belt = boxSprite("Belt", {0, 1, 0}, {6, 0.3f});
        auto* anim = belt->add<SpriteAnimator>();
        anim->addClip("run", {"belt/0", "belt/1"});
        anim->setEnabled(false);
        c->converyBeltAnimator = anim;
        c->indicator = e.createObject("Indicator");
        c->indicator->setActive(false);
        c->lollipopButton = button("LollipopButton");
        c->robotButton = button("RobotButton");

        powerUps = e.createObject("PowerUps")->add<PowerUps>();
        powerUps->lollipopButton = c->lollipopButton;
        powerUps->robotButton = c->robotButton;
        for (const char* s : {"touch", "keyclick", "keyclear", "keywrong", "bagdrop", "receiptdrop", "served"})
            play.sound(s, false);
        for (int i = 1; i <= CounterCore::kClinks; ++i) play.sound("clink" + std::to_string(i), false);
    }

    GameObject* item(const std::string& name) const { return items->child(name); }
    static void setPrice(GameObject* item, int price) {
        item->child(std::size_t{0})->child(std::size_t{0})->get<ui::Text>()->text = std::to_string(price);
    }
    std::string display() const { return counter->UserAreaText->text; }
    std::string total() const { return counter->TotelAreaText->text; }
    Vec2 screenOf(Vec3 world) const { return play.screenOf(world); }

    // ---- playing steps (each leaves the counter where the next step expects it)
    void start() { world.frames(1); }
    void walkIn() { world.seconds(1.05f); }   // the customer arrives, the first item starts to slide
    void slideIn() { world.seconds(1.05f); }  // the item reaches the end of the belt
    void keys(const std::string& seq) {
        for (char ch : seq) {
            if (ch == '=') counter->EqualButtonOnCalculator();
            else if (ch == 'C') counter->removeAllTypedTextOnCalculator();
            else counter->typeCharacterOnCalculator(std::string(1, ch));
        }
    }
    // Keys the price of the item on the belt and confirms it (plus, or equal for the last).
    void keyAndConfirm() {
        keys(CashRegisterScene::priceOf(counter->currentItemToDrag));
        keys(counter->arrayOfCurrentCharacterItems.empty() ? "=" : "+");
    }
    // Presses on `obj`, drags to `to`, lifts the finger there.
    void dragTo(GameObject* obj, Vec3 to) {
        world.pressScreen(screenOf(obj->position()));
        world.dragScreen(screenOf(to));
        world.releaseScreen(screenOf(to));
    }
    void bagItem() {
        dragTo(counter->currentItemToDrag, counter->Bag->position());
        world.seconds(1.05f);  // the fall into the bag
    }
    void serveItem() {
        slideIn();
        keyAndConfirm();
        bagItem();
    }
    // The notes get small sprites so that each tap takes exactly the note under it.
    void sizeNotes() {
        for (GameObject* n : counter->arrayOfGeneratedNotes) n->get<Sprite>()->size = {0.3f, 0.15f};
    }
    void payNotes() {
        world.seconds(1.55f);  // drawer opens, purse comes, notes fly out
        sizeNotes();
        while (!counter->arrayOfGeneratedNotes.empty())
            world.tapScreen(screenOf(counter->arrayOfGeneratedNotes.front()->position()));
        world.seconds(1.55f);  // the drawer closes, the receipt shows
    }
    void receiptToPurse() {
        dragTo(counter->currentCashSlip, counter->Purse->position());
        world.seconds(2.1f);  // the fall, then the purse leaves and the customer is sent home
    }
    // One whole customer, from walking in to having left (the next one called).
    void serveCustomer() {
        walkIn();
        while (counter->currentItemToDrag) serveItem();
        payNotes();
        receiptToPurse();
        world.seconds(3.3f);
    }
};

}  // namespace mm::test
