#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "autoplay/GrownUpTask.h"
#include "autoplay/Places.h"

namespace mm::autoplay {

namespace {

// How often the stuck watch looks (frames): the whole screen is walked, and a minute needs no finer grain.
constexpr int kFingerprintEvery = 15;
// Dawdling: long enough, now and then, for a countdown or a patience bar to run out.
constexpr float kDawdleMin = 2, kDawdleMax = 20;

bool isDenomination(const std::string& name) {
    return std::any_of(std::begin(place::notes), std::end(place::notes), [&](const char* d) { return name == d; });
}

std::string where(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

Autoplayer::Autoplayer(Engine& engine, Options options)
    : sight_(engine),
      finger_(engine),
      options_(std::move(options)),
      // Its own generator, from the run's seed: the game's draws stay the game's, and a run replays exactly.
      rng_(options_.seed ^ 0x5eedf1a9e55ull),
      wallStart_(std::chrono::steady_clock::now()) {}

bool Autoplayer::beforeFrame(float dt) {
    if (done_) return false;
    if (sight_.newVisit()) newVisit();
    watch(dt);
    if (done_) return false;
    if (finger_.idle()) plan();
    finger_.beforeFrame(dt);
    return true;
}

void Autoplayer::newVisit() {
    finger_.clear();
    levelCounted_ = false;
    seen_.clear();
    sinceChange_ = 0;
    fingerprintCountdown_ = 0;
    confirmedItem_ = {};
    keyedItem_ = {};
    plusTried_ = {};
    scannedItem_ = {};
    watchedItem_ = {};
    stillLooks_ = 0;
    playAt_ = {-1, -1};
    wrongTries_ = 0;
}

void Autoplayer::watch(float dt) {
    const std::string& scene = sight_.scene();
    if (!levelCounted_ && (scene == place::shopScene || scene == place::counterScene)) {
        const bool won = sight_.up(place::winningPage), lost = sight_.up(place::losingPage);
        if (won || lost) {
            levelCounted_ = true;
            ++tally_.levels;
            if (won) ++tally_.won;
            else if (scene == place::shopScene) ++tally_.lostShopClock;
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
    sight_.writeDump(options_.stuckDump);
}

std::string Autoplayer::phase() const {
    std::string up;
    for (const char* page : {place::startPage, place::pausePage, place::winningPage, place::losingPage, place::rateUs,
                             place::notice, place::loading, place::interstitial})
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
        if (auto p = sight_.button(place::pauseButton)) {
            ++tally_.mistakes;
            doing_ = "pausing while " + why;
            tap(*p, place::pauseButton);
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
    if (scene == place::titleScene) return mainMenu();
    if (scene == place::selectionScene) return selection();
    if (scene == place::shopScene) return shopFloor();
    if (scene == place::counterScene) return counter();
    rest(0.1f, "waiting in a scene it doesn't know");
}

bool Autoplayer::interstitial() {
    for (const char* pane : {place::interstitial, place::rewarded}) {
        if (!sight_.shown(pane)) continue;
        doing_ = std::string("waiting to close ") + pane;
        const std::string close = std::string(pane) + place::adClose;
        if (auto p = sight_.button(close)) tap(*p, close);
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
        if (auto cancel = sight_.button(*check + place::checkCancel); cancel && chance()) {
            tap(*cancel, *check + place::checkCancel);
            return true;
        }
        // Any key but the one asked for first.
        if (auto keys = sight_.shown(*check + place::checkKeys))
            for (const Seen& key : sight_.children(*keys))
                if (auto at = key.pressable ? key.at() : std::nullopt;
                    at && std::hypot(at->x - taps->front().x, at->y - taps->front().y) > 1) {
                    tap(*at, key.path);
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
    if (!sight_.shown(place::breakPage)) return false;
    if (auto ok = sight_.button(place::breakOk)) tap(*ok, place::breakOk);
    else rest(0.1f, "waiting at the break page");
    return true;
}

void Autoplayer::mainMenu() {
    if (sight_.shown(place::notice)) {
        doing_ = "acknowledging the notice";
        if (auto p = sight_.button(place::noticeOk)) return tap(*p, place::noticeOk);
        return rest(0.1f, doing_);
    }
    // The exit dialog slides in from the side: "no", once its button is on the screen.
    if (auto no = sight_.button(place::exitNo)) {
        doing_ = "staying in the game";
        return tap(*no, place::exitNo);
    }
    if (sight_.shown(place::corner)) {
        for (const char* close : {place::cornerPolicyOk, place::cornerClose})
            if (auto p = sight_.button(close)) return tap(*p, close);
        return rest(0.1f, "closing the grown-ups' corner");
    }
    // The play button flies in: press it once it has come to rest.
    const auto play = sight_.shown(place::play);
    auto at = play ? play->at() : std::nullopt;
    if (at && sight_.onScreen(*at, 20) && std::abs(at->x - playAt_.x) < 0.5f && std::abs(at->y - playAt_.y) < 0.5f) {
        if (chance()) return backKey("asking to leave");  // the exit dialog comes up
        return tap(*at, place::play);
    }
    playAt_ = at.value_or(Vec2{-1, -1});
    rest(0.1f, "waiting for the play button");
}

void Autoplayer::selection() {
    if (sight_.shown(place::loading)) return rest(0.2f, "loading the level");
    const auto levels = sight_.shown(place::levels);
    if (!levels) return rest(0.1f, "waiting for the level buttons");
    // Both checkouts, one level each in turn, when the run didn't fix one: the choice is two picture buttons.
    if (options_.alternateCheckouts) {
        const std::string want = tally_.levels % 2 == 0 ? place::calculatorCheckout : place::scannerCheckout;
        if (sight_.button(want) && !sight_.shown(want + place::checkoutChosen)) {
            doing_ = "choosing the checkout";
            return tapButton(want);
        }
    }
    // The screen opens on the page of the highest open level; a clumsy finger turns the page now and then.
    if (chance()) {
        const char* arrow = std::uniform_int_distribution<int>(0, 1)(rng_) ? place::nextPage : place::previousPage;
        if (sight_.button(arrow)) {
            ++tally_.mistakes;
            doing_ = "turning the page";
            return tapButton(arrow);
        }
    }
    // The highest open level on the page: the last button that takes a press.
    const auto buttons = sight_.children(*levels);
    for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
        if (!b->pressable) continue;
        if (chance()) return backKey("back to the title screen");
        return tap(*b->at(), b->path);
    }
    // A page of locked levels only: back towards the open ones.
    if (sight_.button(place::previousPage)) {
        doing_ = "back a page";
        return tapButton(place::previousPage);
    }
    rest(0.1f, "waiting for an open level");
}

bool Autoplayer::pages() {
    if (sight_.up(place::losingPage)) {
        doing_ = "lost: replaying";
        tapButton(place::losingReplay);
        return true;
    }
    if (sight_.up(place::winningPage)) {
        doing_ = "won: on to the next level";
        tapButton(place::winningLevels);
        return true;
    }
    if (sight_.up(place::pausePage)) {
        // Now and then a child leaves from the pause page instead: the level again, or the level list.
        if (chance() && std::uniform_int_distribution<int>(0, 3)(rng_) == 0) {
            ++tally_.mistakes;
            const bool replay = std::uniform_int_distribution<int>(0, 1)(rng_) == 0;
            doing_ = replay ? "starting the level again" : "leaving for the level list";
            tapButton(replay ? place::pauseReplay : place::pauseLevels);
            return true;
        }
        doing_ = "resuming";
        tapButton(place::pauseResume);
        return true;
    }
    if (auto page = sight_.shown(place::pausePage); page && page->scale > 0.01f) {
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
            if (auto p = sight_.button(place::pauseButton)) {
                doing_ = "pausing for a moment";
                tap(*p, place::pauseButton);
                finger_.wait(uniform(0.5f, 3.f));
                return true;
            }
            break;
        case 2:
            if (auto p = sight_.button(place::soundButton)) {
                doing_ = "muting and unmuting";
                tap(*p, place::soundButton);
                finger_.wait(uniform(0.3f, 2.f));
                tap(*p, place::soundButton);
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

std::vector<Seen> Autoplayer::listedGoods() const {
    // The demand panel shows the list; the pulsing copies over the shelves are what the finger takes.
    std::vector<Seen> out;
    const auto grid = sight_.shown(place::shoppingList);
    if (!grid) return out;
    const auto roots = sight_.roots();
    for (const Seen& entry : sight_.children(*grid)) {
        if (!entry.shown) continue;
        for (const Seen& r : roots)
            if (r.name == entry.name && r.shown && r.kind == Seen::Kind::Touchable &&
                std::none_of(out.begin(), out.end(), [&](const Seen& o) { return o.same(r); })) {
                out.push_back(r);
                break;
            }
    }
    return out;
}

std::optional<Seen> Autoplayer::trolley() const {
    const auto customers = sight_.shown(place::customers);
    if (!customers) return std::nullopt;
    for (const Seen& c : sight_.children(*customers))
        if (c.shown)
            if (auto t = sight_.child(c, place::trolley); t && t->shown) return t;
    return std::nullopt;
}

void Autoplayer::walkTowards(const Seen& good, bool right) {
    const char* path = right ? place::walkRight : place::walkLeft;
    auto at = sight_.button(path);
    if (!at) return rest(0.1f, "waiting for the walking buttons");
    doing_ = "walking to " + good.name;
    lastAction_ = std::string("hold ") + path;
    struct Progress {
        float lastX = -1e9f;
        int still = 0;
        float held = 0;
    };
    auto progress = std::make_shared<Progress>();
    const float w = sight_.screen().x;
    // Walk until the good is well in view, the shop's end stops the view, or the good is gone.
    finger_.down(*at);
    finger_.holdUntil([this, good, progress, right, w] {
        auto g = sight_.again(good);
        if (!g || !g->shown) return true;
        auto p = g->at();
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
    if (sight_.shown(place::rateUs)) {
        doing_ = "closing the rate-us box";
        if (auto p = sight_.button(place::rateUsNo)) return tap(*p, place::rateUsNo);
        return rest(0.1f, doing_);
    }
    if (auto p = sight_.button(place::toCheckout)) {
        doing_ = "on to the checkout";
        return tap(*p, place::toCheckout);
    }
    if (sight_.up(place::startPage)) {
        doing_ = "starting the level";
        if (auto p = sight_.button(place::startPlay)) return tap(*p, place::startPlay);
        return rest(0.1f, doing_);
    }
    // The customer walks in, or out: the walking buttons show while one stands ready.
    if (!sight_.shown(place::walkingButtons)) return wait(0.1f, "waiting for the customer");
    auto goods = listedGoods();
    const auto cart = trolley();
    const auto cartBox = cart ? cart->box : std::nullopt;
    if (goods.empty() || !cartBox) return rest(0.1f, "waiting for the shopping list");
    if (clumsy()) return;

    const Seen& good = goods.front();
    auto at = good.at();
    if (!at) return rest(0.1f, "looking for " + good.name);
    const float w = sight_.screen().x;
    if (at->x < 0.08f * w || at->x > 0.92f * w || sight_.coveredByButton(*at) || !sight_.onScreen(*at, 20))
        return walkTowards(good, at->x > 0.5f * w);

    // The good's pivot follows the finger: aim it at the trolley's middle.
    const Vec2 grip = *at - good.pivot.value_or(*at);
    Vec2 to = cartBox->center() + grip;
    std::string what = good.name + " into the trolley";
    if (chance()) {
        ++tally_.mistakes;
        const int slip = std::uniform_int_distribution<int>(0, 1)(rng_);
        if (slip == 0) {
            // Let go beside the trolley: the good goes back to its shelf.
            to = Vec2{cartBox->min.x - cartBox->size().x * 0.6f, cartBox->center().y} + grip;
            what = good.name + " beside the trolley";
        } else if (const auto shelves = sight_.shown(place::shelves)) {
            // An unlisted good: the shelf ignores the finger.
            std::vector<std::pair<std::string, Vec2>> others;
            for (const Seen& shelf : sight_.children(*shelves))
                for (const Seen& g : sight_.children(shelf)) {
                    auto p = g.shown ? g.at() : std::nullopt;
                    if (p && sight_.onScreen(*p, 40) && !sight_.coveredByButton(*p)) others.push_back({g.name, *p});
                }
            if (!others.empty()) {
                auto& [name, p] = others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(rng_)];
                doing_ = "dragging an unlisted good";
                return drag(p, cartBox->center(), name + " (not listed) to the trolley");
            }
        }
    }
    doing_ = "shopping";
    drag(*at, to, what);
}

// ---- the checkout

std::optional<Seen> Autoplayer::itemAtTill() {
    // The item on the belt: shown, on the screen, and come to rest.
    // The calculator counter keeps its goods under its canvas, the scanner counter at the top.
    auto belt = sight_.shown(place::calculatorBelt);
    if (!belt) belt = sight_.shown(place::scannerBelt);
    if (!belt) return std::nullopt;
    for (const Seen& item : sight_.children(*belt)) {
        if (!item.shown) continue;
        auto box = item.at();
        auto p = item.pivot;  // a pulse changes the box, not the pivot
        if (!box || !p || !sight_.onScreen(*box, 10)) continue;
        if (watchedItem_.same(item) && std::abs(p->x - watchedAt_.x) < 0.5f && std::abs(p->y - watchedAt_.y) < 0.5f) {
            if (++stillLooks_ >= 2) return item;
        } else {
            watchedItem_ = item;
            stillLooks_ = 0;
        }
        watchedAt_ = *p;
        return std::nullopt;
    }
    // The till is empty: what was remembered of its item is over, as the same good may come back with the next
    // customer.
    watchedItem_ = confirmedItem_ = keyedItem_ = plusTried_ = scannedItem_ = {};
    return std::nullopt;
}

void Autoplayer::tapKey(const std::string& caption) {
    if (auto key = sight_.key(place::calculator, caption); key && key->pressable) tap(*key->at(), key->path);
}

void Autoplayer::keyPrice(const Seen& item, bool wrongFirst) {
    const auto tag = sight_.child(item, place::priceTag);
    // A child keys the digits on the tag, not the money's sign beside them.
    std::string price;
    for (char c : tag ? tag->label : std::string())
        if (c >= '0' && c <= '9') price += c;
    if (price.empty()) return rest(0.1f, "reading the price of " + item.name);
    doing_ = "keying " + price + " for " + item.name;
    if (wrongFirst) {
        // A wrong digit, seen at once and cleared; now and then only after the equal key, pressed too soon.
        const int d = (price[0] - '0' + std::uniform_int_distribution<int>(1, 9)(rng_)) % 10;
        tapKey(std::to_string(d));
        if (chance()) tapButton(place::equalKey);
        tapButton(place::clearKey);
    }
    for (char c : price) tapKey(std::string(1, c));
    keyedItem_ = item;
}

void Autoplayer::scan(const Seen& item, const Seen& tag) {
    // The running total on the board moves when a scan has gone through; then the item is free to bag.
    const std::string total = sight_.label(place::totalBoard);
    if (scannedItem_.same(item)) {
        scannedItem_ = {};
        if (total != totalBefore_) {
            confirmedItem_ = item;
            return rest(0.05f, "scanned " + item.name);
        }
    }
    std::optional<Vec2> grip, lightAt;
    if (const auto scanner = sight_.shown(place::scanner)) {
        grip = scanner->at();
        if (const auto light = sight_.child(*scanner, place::scannerLight)) lightAt = light->pivot;
    }
    const auto tagAt = tag.at();
    if (!grip || !lightAt || !tagAt) return rest(0.1f, "waiting for the scanner");
    if (clumsy()) return;
    // The light has to touch the tag: carry the scanner so that the light lands on it.
    Vec2 to = *tagAt + (*grip - *lightAt);
    std::string what = "the scanner onto " + item.name + "'s tag";
    if (chance()) {
        ++tally_.mistakes;
        to = {to.x, to.y + 0.25f * sight_.screen().y};  // let go short of the tag: it goes back to its place
        what = "the scanner short of " + item.name + "'s tag";
    }
    doing_ = "scanning " + item.name;
    totalBefore_ = total;
    scannedItem_ = item;
    drag(*grip, to, what);
    // The scan beeps, holds, and the scanner glides home before the price shows.
    finger_.wait(2.3f);
}

// The change paid in notes, tapped into the drawer, then the receipt carried into the purse; false when there is
// neither to do.
bool Autoplayer::payment() {
    // Notes to tap into the drawer: they fly out of the purse and settle in columns.
    std::vector<Seen> notes;
    std::optional<Seen> receipt;
    for (Seen& r : sight_.roots()) {
        if (!r.shown || (r.kind != Seen::Kind::Picture && r.kind != Seen::Kind::Touchable)) continue;
        if (isDenomination(r.name)) notes.push_back(r);
        if (r.name == place::receipt) receipt = r;
    }
    if (!notes.empty()) {
        if (clumsy()) return true;
        // The lowest note first: its bottom edge is clear of the note stacked over it.
        const Seen* low = nullptr;
        for (const Seen& n : notes)
            if (n.box && sight_.onScreen(n.box->center()) && (!low || n.box->min.y < low->box->min.y)) low = &n;
        if (!low) {
            rest(0.1f, "waiting for the notes");
            return true;
        }
        doing_ = "paying in notes";
        rest(0.3f, doing_);  // let the fly-out settle
        const Rect& box = *low->box;
        tap({box.center().x, box.min.y + std::min(8.f, box.size().y * 0.2f)}, "note " + low->name);
        return true;
    }
    if (!receipt) return false;
    const auto purse = sight_.shown(place::purse);
    auto from = receipt->at();
    auto to = purse ? purse->at() : std::nullopt;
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
