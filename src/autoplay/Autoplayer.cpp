#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "autoplay/GrownUpTask.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene_data/SceneData.h"
#include "platform/ui/Text.h"

namespace mm::autoplay {

namespace {

constexpr const char* kDenominations[] = {"100", "50", "20", "10", "5", "2", "1"};
// How often the stuck watch looks (frames): the whole screen is walked, and a minute needs no finer grain.
constexpr int kFingerprintEvery = 15;
// Dawdling: long enough, now and then, for a countdown or a patience bar to run out.
constexpr float kDawdleMin = 2, kDawdleMax = 20;

bool isDenomination(const std::string& name) {
    return std::any_of(std::begin(kDenominations), std::end(kDenominations), [&](const char* d) { return name == d; });
}

std::string where(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

Autoplayer::Autoplayer(Engine& engine, Options options)
    : engine_(engine),
      sight_(engine),
      options_(std::move(options)),
      // Its own generator, from the run's seed: the game's draws stay the game's, and a run replays exactly.
      rng_(options_.seed ^ 0x5eedf1a9e55ull),
      wallStart_(std::chrono::steady_clock::now()) {}

bool Autoplayer::beforeFrame(float dt) {
    if (done_) return false;
    GameObject* camera = engine_.findPath("Main Camera");
    if (!camera || visitMark_.lock().get() != camera) {
        visitMark_ = camera ? camera->weak() : std::weak_ptr<GameObject>();
        newVisit();
    }
    watch(dt);
    if (done_) return false;
    if (finger_.idle()) plan();
    finger_.beforeFrame(engine_.input(), dt);
    return true;
}

void Autoplayer::newVisit() {
    finger_.clear();
    levelCounted_ = false;
    seen_.clear();
    sinceChange_ = 0;
    fingerprintCountdown_ = 0;
    confirmedItem_.reset();
    keyedItem_.reset();
    plusTried_.reset();
    scannedItem_.reset();
    watchedItem_.reset();
    stillLooks_ = 0;
    playAt_ = {-1, -1};
    wrongTries_ = 0;
}

void Autoplayer::watch(float dt) {
    const std::string& scene = sight_.scene();
    if (!levelCounted_ && (scene == "shopping" || scene == "cashregister")) {
        const bool won = sight_.up("Canvas/WinningPage"), lost = sight_.up("Canvas/LosingPage");
        if (won || lost) {
            levelCounted_ = true;
            ++tally_.levels;
            if (won) ++tally_.won;
            else if (scene == "shopping") ++tally_.lostShopClock;
            else ++tally_.lostPatience;
            if (options_.levels && tally_.levels >= *options_.levels) {
                done_ = true;
                return;
            }
        }
    }
    sinceChange_ += dt;
    if (--fingerprintCountdown_ > 0) return;
    fingerprintCountdown_ = kFingerprintEvery;
    if (seen_.insert(sight_.fingerprint()).second) sinceChange_ = 0;
    if (sinceChange_ >= options_.stuckSeconds) reportStuck();
}

void Autoplayer::reportStuck() {
    ++tally_.stuck;
    done_ = true;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%g", options_.stuckSeconds);
    stuckLine_ = "autoplay: stuck: nothing changed for " + std::string(secs) + " s in scene \"" + sight_.scene() +
                 "\"; state: " + phase() + "; last action: " + lastAction_ + "; dump: " + options_.stuckDump.string();
    std::ofstream out(options_.stuckDump, std::ios::out | std::ios::trunc);
    if (out) out << scene_data::dump(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

std::string Autoplayer::phase() const {
    std::string up;
    for (const char* page : {"Canvas/StartPage", "Canvas/PausePage", "Canvas/WinningPage", "Canvas/LosingPage",
                             "Canvas/RateUsBox", "Canvas/start_Privacy", "Canvas/Loading", "AdsOverlay/Interstitial"})
        if (sight_.up(page)) up += std::string(up.empty() ? "" : ", ") + page;
    return (doing_.empty() ? std::string("looking") : doing_) + " (shown: " + (up.empty() ? "no page" : up) + ")";
}

std::string Autoplayer::summary(long frames) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "autoplay: levels %ld, won %ld, lost %ld (shop clock %ld, patience %ld), stuck %ld, mistakes %ld, "
                  "frames %ld, wall %.1f s",
                  tally_.levels, tally_.won, tally_.lostShopClock + tally_.lostPatience, tally_.lostShopClock,
                  tally_.lostPatience, tally_.stuck, tally_.mistakes, frames, wall);
    return buf;
}

// ---- actions

void Autoplayer::tap(Vec2 at, const std::string& what) {
    lastAction_ = "tap " + what + " at " + where(at);
    finger_.tap(at);
    // A child looks again only once the press has shown its effect.
    finger_.wait(0.1f);
}

void Autoplayer::tapButton(const std::string& path) {
    if (auto p = sight_.button(path)) tap(*p, path);
}

void Autoplayer::drag(Vec2 from, Vec2 to, const std::string& what) {
    lastAction_ = "drag " + what + " from " + where(from) + " to " + where(to);
    finger_.drag(from, to, uniform(0.2f, 0.4f));
    finger_.wait(0.1f);
}

void Autoplayer::wait(float seconds, const std::string& why) {
    // A child doesn't sit still while the game moves on: now and then the pause button, mid-walk, mid-fall.
    if (chance() && std::uniform_int_distribution<int>(0, 39)(rng_) == 0) {
        if (auto p = sight_.button("Canvas/PauseButton")) {
            ++tally_.mistakes;
            doing_ = "pausing while " + why;
            tap(*p, "Canvas/PauseButton");
            finger_.wait(uniform(0.3f, 3.f));
            return;
        }
    }
    rest(seconds, why);
}

void Autoplayer::backKey(const std::string& why) {
    ++tally_.mistakes;
    doing_ = why;
    lastAction_ = "back";
    finger_.back();
    finger_.wait(0.5f);
}

void Autoplayer::rest(float seconds, const std::string& why) {
    doing_ = why;
    finger_.wait(seconds);
}

// ---- the run's draws

bool Autoplayer::chance() {
    return options_.mistakes > 0 && std::uniform_real_distribution<double>(0, 1)(rng_) < options_.mistakes;
}

float Autoplayer::uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

// ---- looking

void Autoplayer::plan() {
    doing_.clear();
    if (interstitial() || grownUpCheck() || breakPage()) return;
    const std::string& scene = sight_.scene();
    if (scene == "mainmenu") return mainMenu();
    if (scene == "selection") return selection();
    if (scene == "shopping") return shopFloor();
    if (scene == "cashregister") return counter();
    rest(0.1f, "waiting in a scene it doesn't know");
}

bool Autoplayer::interstitial() {
    for (const char* pane : {"AdsOverlay/Interstitial", "AdsOverlay/Rewarded"}) {
        if (!sight_.shown(pane)) continue;
        doing_ = std::string("waiting to close ") + pane;
        if (auto p = sight_.button(std::string(pane) + "/Card/Close")) tap(*p, std::string(pane) + "/Card/Close");
        else rest(0.1f, doing_);
        return true;
    }
    return false;
}

bool Autoplayer::grownUpCheck() {
    // In front of what only a grown-up may do: a grown-up reads the task and taps its numbers in order; a
    // clumsy run sometimes says no, or taps as a child would, which is a no as well.
    const std::optional<std::string> check = shownCheck(sight_);
    if (!check) return false;
    const auto taps = answerTaps(sight_, *check);
    if (!taps) {
        rest(0.1f, "reading the grown-up check");
        return true;
    }
    if (chance()) {
        ++tally_.mistakes;
        doing_ = "tapping the grown-up check as a child would";
        if (auto cancel = sight_.button(*check + "/Box/Cancel"); cancel && chance()) {
            tap(*cancel, *check + "/Box/Cancel");
            return true;
        }
        // Any key but the one asked for first.
        if (GameObject* keys = sight_.shown(*check + "/Box/Keys"))
            for (auto& key : keys->children())
                if (auto at = sight_.button(*key);
                    at && std::hypot(at->x - taps->front().x, at->y - taps->front().y) > 1) {
                    tap(*at, key->path());
                    return true;
                }
        rest(0.1f, doing_);
        return true;
    }
    doing_ = "answering the grown-up check";
    lastAction_ = "answer " + *check;
    for (Vec2 at : *taps) {
        finger_.tap(at);
        finger_.wait(0.2f);
    }
    return true;
}

bool Autoplayer::breakPage() {
    // Time for a break: the child fetches a grown-up, who dismisses it through the check.
    if (!sight_.shown("BreakCanvas/Break")) return false;
    if (auto ok = sight_.button("BreakCanvas/Break/Box/OK")) tap(*ok, "BreakCanvas/Break/Box/OK");
    else rest(0.1f, "waiting at the break page");
    return true;
}

void Autoplayer::mainMenu() {
    if (sight_.shown("Canvas/start_Privacy")) {
        doing_ = "acknowledging the notice";
        if (auto p = sight_.button("Canvas/start_Privacy/Panel/OK")) return tap(*p, "Canvas/start_Privacy/Panel/OK");
        return rest(0.1f, doing_);
    }
    // The exit dialog slides in from the side: "no", once its button is on the screen.
    if (auto no = sight_.button("ExitCanvas/ExitDialog/Box/No")) {
        doing_ = "staying in the game";
        return tap(*no, "ExitCanvas/ExitDialog/Box/No");
    }
    if (sight_.shown("Canvas/Corner")) {
        for (const char* close : {"Canvas/Corner/PrivacyPolicy/Panel/OK", "Canvas/Corner/Close"})
            if (auto p = sight_.button(close)) return tap(*p, close);
        return rest(0.1f, "closing the grown-ups' corner");
    }
    // The play button flies in: press it once it has come to rest.
    GameObject* play = sight_.shown("Play");
    auto at = play ? sight_.point(*play) : std::nullopt;
    if (at && sight_.onScreen(*at, 20) && std::abs(at->x - playAt_.x) < 0.5f && std::abs(at->y - playAt_.y) < 0.5f) {
        if (chance()) return backKey("asking to leave");  // the exit dialog comes up
        return tap(*at, "Play");
    }
    playAt_ = at.value_or(Vec2{-1, -1});
    rest(0.1f, "waiting for the play button");
}

void Autoplayer::selection() {
    if (sight_.shown("Canvas/Loading")) return rest(0.2f, "loading the level");
    GameObject* levels = sight_.shown("Canvas/Levels");
    if (!levels) return rest(0.1f, "waiting for the level buttons");
    // Both checkouts, one level each in turn, when the run didn't fix one: the choice is two picture buttons.
    if (options_.alternateCheckouts) {
        const std::string want = std::string("Canvas/Checkout/") + (tally_.levels % 2 == 0 ? "Calculator" : "Scanner");
        if (sight_.button(want) && !sight_.shown(want + "/Chosen")) {
            doing_ = "choosing the checkout";
            return tapButton(want);
        }
    }
    // The screen opens on the page of the highest open level; a clumsy finger turns the page now and then.
    if (chance()) {
        const char* arrow = std::uniform_int_distribution<int>(0, 1)(rng_) ? "Canvas/NextPage" : "Canvas/PreviousPage";
        if (sight_.button(arrow)) {
            ++tally_.mistakes;
            doing_ = "turning the page";
            return tapButton(arrow);
        }
    }
    // The highest open level on the page: the last button that takes a press.
    for (std::size_t i = levels->childCount(); i-- > 0;) {
        GameObject* b = levels->child(i);
        if (auto p = b ? sight_.button(*b) : std::nullopt) {
            if (chance()) return backKey("back to the title screen");
            return tap(*p, b->path());
        }
    }
    // A page of locked levels only: back towards the open ones.
    if (sight_.button("Canvas/PreviousPage")) {
        doing_ = "back a page";
        return tapButton("Canvas/PreviousPage");
    }
    rest(0.1f, "waiting for an open level");
}

bool Autoplayer::pages() {
    if (sight_.up("Canvas/LosingPage")) {
        doing_ = "lost: replaying";
        tapButton("Canvas/LosingPage/ReplayButton");
        return true;
    }
    if (sight_.up("Canvas/WinningPage")) {
        doing_ = "won: on to the next level";
        tapButton("Canvas/WinningPage/LevelsButton");
        return true;
    }
    if (sight_.up("Canvas/PausePage")) {
        // Now and then a child leaves from the pause page instead: the level again, or the level list.
        if (chance() && std::uniform_int_distribution<int>(0, 3)(rng_) == 0) {
            ++tally_.mistakes;
            const bool replay = std::uniform_int_distribution<int>(0, 1)(rng_) == 0;
            doing_ = replay ? "starting the level again" : "leaving for the level list";
            tapButton(std::string("Canvas/PausePage/") + (replay ? "ReplayButton" : "LevelsButton"));
            return true;
        }
        doing_ = "resuming";
        tapButton("Canvas/PausePage/ResumeButton");
        return true;
    }
    if (sight_.shown("Canvas/PausePage") && sight_.shown("Canvas/PausePage")->lossyScale().x > 0.01f) {
        rest(0.1f, "waiting for the pause page");  // growing or shrinking
        return true;
    }
    return false;
}

// ---- clumsy fingers

bool Autoplayer::tapOutside() {
    // A spot that no button takes: the floor, the wall, the counter top.
    const Vec2 s = sight_.screen();
    for (int tries = 0; tries < 8; ++tries) {
        const Vec2 p{uniform(0.05f, 0.95f) * s.x, uniform(0.05f, 0.95f) * s.y};
        if (sight_.coveredByButton(p)) continue;
        tap(p, "an empty spot");
        return true;
    }
    return false;
}

bool Autoplayer::clumsy() {
    if (!chance()) return false;
    ++tally_.mistakes;
    // Mostly small slips; now and then a long dawdle.
    const int kind = std::discrete_distribution<int>({3, 2, 2, 1})(rng_);
    switch (kind) {
        case 0:
            doing_ = "tapping outside";
            if (tapOutside()) return true;
            break;
        case 1:
            if (auto p = sight_.button("Canvas/PauseButton")) {
                doing_ = "pausing for a moment";
                tap(*p, "Canvas/PauseButton");
                finger_.wait(uniform(0.5f, 3.f));
                return true;
            }
            break;
        case 2:
            if (auto p = sight_.button("Canvas/SoundButton")) {
                doing_ = "muting and unmuting";
                tap(*p, "Canvas/SoundButton");
                finger_.wait(uniform(0.3f, 2.f));
                tap(*p, "Canvas/SoundButton");
                return true;
            }
            break;
        default:
            rest(uniform(kDawdleMin, kDawdleMax), "dawdling");
            lastAction_ = "dawdle";
            return true;
    }
    // The chosen slip wasn't possible here: the scene's own slips are tried by the caller.
    --tally_.mistakes;
    return false;
}

// ---- the shop floor

std::vector<GameObject*> Autoplayer::listedGoods() const {
    // The demand panel shows the list; the pulsing copies over the shelves are what the finger takes.
    std::vector<GameObject*> out;
    GameObject* grid = sight_.shown("Main Camera/DemandPanel/Grid");
    if (!grid) return out;
    const auto roots = sight_.roots();
    for (const auto& entry : grid->children()) {
        if (!entry->activeInHierarchy()) continue;
        for (GameObject* r : roots)
            if (r->name() == entry->name() && r->activeInHierarchy() && !r->destroyPending() &&
                r->get<PolygonCollider>() && std::find(out.begin(), out.end(), r) == out.end()) {
                out.push_back(r);
                break;
            }
    }
    return out;
}

GameObject* Autoplayer::trolley() const {
    GameObject* chars = sight_.shown("Characters");
    if (!chars) return nullptr;
    for (const auto& c : chars->children())
        if (c->activeInHierarchy())
            if (GameObject* t = c->child("Trolley"); t && t->activeInHierarchy()) return t;
    return nullptr;
}

void Autoplayer::walkTowards(GameObject& good, bool right) {
    const std::string path = std::string("Canvas/MovementButtonContainer/") + (right ? "RightButton" : "LeftButton");
    auto at = sight_.button(path);
    if (!at) return rest(0.1f, "waiting for the walking buttons");
    doing_ = "walking to " + good.name();
    lastAction_ = "hold " + path;
    auto target = good.weak();
    struct Progress {
        float lastX = -1e9f;
        int still = 0;
        float held = 0;
    };
    auto progress = std::make_shared<Progress>();
    const float w = sight_.screen().x;
    // Walk until the good is well in view, the shop's end stops the view, or the good is gone.
    finger_.down(*at);
    finger_.holdUntil([this, target, progress, right, w] {
        auto g = target.lock();
        if (!g || g->destroyPending() || !g->activeInHierarchy()) return true;
        auto p = sight_.point(*g);
        if (!p) return true;
        const bool clear = !sight_.coveredByButton(*p);
        if (right ? (p->x <= 0.75f * w && clear) || p->x <= 0.45f * w
                  : (p->x >= 0.3f * w && clear) || p->x >= 0.55f * w)
            return true;
        progress->still = std::abs(p->x - progress->lastX) < 0.5f ? progress->still + 1 : 0;
        progress->lastX = p->x;
        progress->held += 1;
        return progress->still >= 10 || progress->held > 60 * 30;
    });
    finger_.up();
    finger_.wait(0.1f);
}

void Autoplayer::shopFloor() {
    if (pages()) return;
    if (sight_.shown("Canvas/RateUsBox")) {
        doing_ = "closing the rate-us box";
        if (auto p = sight_.button("Canvas/RateUsBox/NoButton")) return tap(*p, "Canvas/RateUsBox/NoButton");
        return rest(0.1f, doing_);
    }
    if (auto p = sight_.button("Canvas/NextButton")) {
        doing_ = "on to the checkout";
        return tap(*p, "Canvas/NextButton");
    }
    if (sight_.up("Canvas/StartPage")) {
        doing_ = "starting the level";
        if (auto p = sight_.button("Canvas/StartPage/PlayButton")) return tap(*p, "Canvas/StartPage/PlayButton");
        return rest(0.1f, doing_);
    }
    // The customer walks in, or out: the walking buttons show while one stands ready.
    if (!sight_.shown("Canvas/MovementButtonContainer")) return wait(0.1f, "waiting for the customer");
    auto goods = listedGoods();
    GameObject* cart = trolley();
    auto cartBox = cart ? sight_.box(*cart) : std::nullopt;
    if (goods.empty() || !cartBox) return rest(0.1f, "waiting for the shopping list");
    if (clumsy()) return;

    GameObject* good = goods.front();
    auto at = sight_.point(*good);
    if (!at) return rest(0.1f, "looking for " + good->name());
    const float w = sight_.screen().x;
    if (at->x < 0.08f * w || at->x > 0.92f * w || sight_.coveredByButton(*at) || !sight_.onScreen(*at, 20))
        return walkTowards(*good, at->x > 0.5f * w);

    // The good's pivot follows the finger: aim it at the trolley's middle.
    auto pivot = sight_.pivot(*good);
    const Vec2 grip = *at - pivot.value_or(*at);
    Vec2 to = cartBox->center() + grip;
    std::string what = good->name() + " into the trolley";
    if (chance()) {
        ++tally_.mistakes;
        const int slip = std::uniform_int_distribution<int>(0, 1)(rng_);
        if (slip == 0) {
            // Let go beside the trolley: the good goes back to its shelf.
            to = Vec2{cartBox->min.x - cartBox->size().x * 0.6f, cartBox->center().y} + grip;
            what = good->name() + " beside the trolley";
        } else if (GameObject* shelves = sight_.shown("Shelves")) {
            // An unlisted good: the shelf ignores the finger.
            std::vector<std::pair<GameObject*, Vec2>> others;
            for (const auto& shelf : shelves->children())
                for (const auto& g : shelf->children()) {
                    auto p = g->activeInHierarchy() ? sight_.point(*g) : std::nullopt;
                    if (p && sight_.onScreen(*p, 40) && !sight_.coveredByButton(*p)) others.push_back({g.get(), *p});
                }
            if (!others.empty()) {
                auto& [g, p] = others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(rng_)];
                doing_ = "dragging an unlisted good";
                return drag(p, cartBox->center(), g->name() + " (not listed) to the trolley");
            }
        }
    }
    doing_ = "shopping";
    drag(*at, to, what);
}

// ---- the checkout

GameObject* Autoplayer::itemAtTill() {
    // The item on the belt: shown, on the screen, and come to rest.
    // The calculator counter keeps its goods under its canvas, the scanner counter at the top.
    GameObject* parent = sight_.shown("CounterCanvas/Counter/ItemsParent");
    if (!parent) parent = sight_.shown("ItemsParent");
    if (!parent) return nullptr;
    for (const auto& item : parent->children()) {
        if (!item->activeInHierarchy()) continue;
        auto box = sight_.point(*item);
        auto p = sight_.pivot(*item);  // a pulse changes the box, not the pivot
        if (!box || !p || !sight_.onScreen(*box, 10)) continue;
        if (watchedItem_.lock() == item && std::abs(p->x - watchedAt_.x) < 0.5f &&
            std::abs(p->y - watchedAt_.y) < 0.5f) {
            if (++stillLooks_ >= 2) return item.get();
        } else {
            watchedItem_ = item;
            stillLooks_ = 0;
        }
        watchedAt_ = *p;
        return nullptr;
    }
    watchedItem_.reset();
    return nullptr;
}

void Autoplayer::keyPrice(GameObject& item, bool wrongFirst) {
    const std::string calc = "CounterCanvas/Counter/Calculator/";
    const GameObject* tag = item.child("Tag/Price");
    const auto* text = tag ? tag->get<ui::Text>() : nullptr;
    // A child keys the digits on the tag, not the money's sign beside them.
    std::string price;
    for (char c : text ? text->text : std::string())
        if (c >= '0' && c <= '9') price += c;
    if (price.empty()) return rest(0.1f, "reading the price of " + item.name());
    doing_ = "keying " + price + " for " + item.name();
    if (wrongFirst) {
        // A wrong digit, seen at once and cleared; now and then only after the equal key, pressed too soon.
        const int d = (price[0] - '0' + std::uniform_int_distribution<int>(1, 9)(rng_)) % 10;
        tapButton(calc + "Button (" + std::to_string(d) + ")");
        if (chance()) tapButton(calc + "Button (Equal)");
        tapButton(calc + "Button (Clear)");
    }
    for (char c : price) tapButton(calc + "Button (" + std::string(1, c) + ")");
    keyedItem_ = item.weak();
}

void Autoplayer::scan(GameObject& item, GameObject& tag) {
    // The running total on the board moves when a scan has gone through; then the item is free to bag.
    const std::string total = sight_.label("Canvas/TotalBoard/TotalSum");
    if (scannedItem_.lock().get() == &item) {
        scannedItem_.reset();
        if (total != totalBefore_) {
            confirmedItem_ = item.weak();
            return rest(0.05f, "scanned " + item.name());
        }
    }
    GameObject* scanner = sight_.shown("Scanner");
    GameObject* light = scanner ? scanner->child("lid") : nullptr;
    auto grip = scanner ? sight_.point(*scanner) : std::nullopt;
    auto lightAt = light ? sight_.pivot(*light) : std::nullopt;
    auto tagAt = sight_.point(tag);
    if (!grip || !lightAt || !tagAt) return rest(0.1f, "waiting for the scanner");
    if (clumsy()) return;
    // The light has to touch the tag: carry the scanner so that the light lands on it.
    Vec2 to = *tagAt + (*grip - *lightAt);
    std::string what = "the scanner onto " + item.name() + "'s tag";
    if (chance()) {
        ++tally_.mistakes;
        to = {to.x, to.y + 0.25f * sight_.screen().y};  // let go short of the tag: it goes back to its place
        what = "the scanner short of " + item.name() + "'s tag";
    }
    doing_ = "scanning " + item.name();
    totalBefore_ = total;
    scannedItem_ = item.weak();
    drag(*grip, to, what);
    // The scan beeps, holds, and the scanner glides home before the price shows.
    finger_.wait(2.3f);
}

// The change paid in notes, tapped into the drawer, then the receipt carried into the purse; false when there is
// neither to do.
bool Autoplayer::payment() {
    // Notes to tap into the drawer: they fly out of the purse and settle in columns.
    std::vector<GameObject*> notes;
    GameObject* receipt = nullptr;
    for (GameObject* r : sight_.roots()) {
        if (!r->activeInHierarchy() || r->destroyPending() || !r->get<Sprite>()) continue;
        if (isDenomination(r->name())) notes.push_back(r);
        if (r->name() == "receipt") receipt = r;
    }
    if (!notes.empty()) {
        if (clumsy()) return true;
        // The lowest note first: its bottom edge is clear of the note stacked over it.
        GameObject* low = nullptr;
        std::optional<Rect> lowBox;
        for (GameObject* n : notes) {
            auto b = sight_.box(*n);
            if (b && sight_.onScreen(b->center()) && (!lowBox || b->min.y < lowBox->min.y)) low = n, lowBox = b;
        }
        if (!low) {
            rest(0.1f, "waiting for the notes");
            return true;
        }
        doing_ = "paying in notes";
        rest(0.3f, doing_);  // let the fly-out settle
        tap({lowBox->center().x, lowBox->min.y + std::min(8.f, lowBox->size().y * 0.2f)}, "note " + low->name());
        return true;
    }
    if (!receipt) return false;
    GameObject* purse = sight_.shown("Purse");
    auto from = sight_.point(*receipt);
    auto to = purse ? sight_.point(*purse) : std::nullopt;
    if (!from || !to) {
        rest(0.1f, "waiting for the receipt");
        return true;
    }
    if (clumsy()) return true;
    doing_ = "receipt into the purse";
    rest(0.5f, doing_);  // it fades in first
    drag(*from, *to, "receipt into the purse");
    return true;
}

}  // namespace mm::autoplay
