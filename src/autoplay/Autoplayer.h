// The autoplayer: plays the game as a child does, reading only what is on the screen (Sight) and acting only
// through a finger and the back key (Finger), fed to Input between frames as a backend feeds a real finger.
// It never calls a game handler and never writes game state. It is the soak, the demo and an end-to-end driver.
//
// Where it runs in a frame: beforeFrame() is called by the frame loop after the backend's events and before
// Engine::step, so what it hands over is settled by that frame's input phase, like a real touch.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>

#include "autoplay/Finger.h"
#include "autoplay/Sight.h"

namespace mm {
class Engine;
}

namespace mm::autoplay {

struct Options {
    double mistakes = 0;         // chance per action of a clumsy finger, 0 to 1
    std::optional<long> levels;  // stop after this many finished levels, won or lost
    std::uint64_t seed = 0;      // the run's seed; the finger's draws come from it
    std::filesystem::path stuckDump = "autoplay-stuck.json";
    bool alternateCheckouts = false;  // calculator and scanner in turn, chosen on the level selection
    // Game time with nothing new on the screen that counts as stuck. "New" is a fingerprint (Sight) not seen
    // before in this scene visit, so a finger going back and forth between the same two screens (mute, unmute)
    // is no progress, while a clock or a bar running down is: it ends the level by itself.
    double stuckSeconds = 60;
};

// Exit status of a run that got stuck.
inline constexpr int kExitStuck = 4;

struct Tally {
    long levels = 0, won = 0, lostShopClock = 0, lostPatience = 0, stuck = 0, mistakes = 0;
};

class Autoplayer {
public:
    Autoplayer(Engine& engine, Options options);

    // Once before each frame, with that frame's time. False: the run is over (levels done, or stuck).
    bool beforeFrame(float dt);

    bool stuck() const { return tally_.stuck > 0; }
    const Tally& tally() const { return tally_; }
    // "autoplay: levels 3, won 3, lost 0 (shop clock 0, patience 0), stuck 0, frames 9000, wall 1.2 s"
    std::string summary(long frames) const;
    // Why the run stopped stuck: scene, what was up, the last action. Empty when it wasn't.
    const std::string& stuckLine() const { return stuckLine_; }

private:
    // ---- one scene visit
    void newVisit();
    void watch(float dt);  // finished levels, the stuck clock
    void plan();           // the finger is idle: decide what comes next
    bool interstitial();
    bool grownUpCheck();
    bool breakPage();
    void mainMenu();
    void selection();
    void shopFloor();
    void counter();
    bool payment();
    bool change();  // the change counted onto the customer's hand; false when none is being given
    bool pages();   // the overlay pages of the play scenes

    // ---- actions (each names itself for the stuck line)
    void tap(Vec2 at, const std::string& what);
    void tapButton(const std::string& path);
    void drag(Vec2 from, Vec2 to, const std::string& what);
    void rest(float seconds, const std::string& why);
    void backKey(const std::string& why);              // a slip on the menus
    void wait(float seconds, const std::string& why);  // rest, or now and then a pause while the game moves

    // ---- clumsy fingers
    bool chance();
    float uniform(float a, float b);
    bool clumsy();  // maybe a slip any scene of play allows; true when one was made
    bool tapOutside();

    // ---- shop floor and counter helpers
    std::vector<Seen> listedGoods() const;
    std::optional<Seen> trolley() const;
    void walkTowards(const Seen& good, bool right);
    std::optional<Seen> itemAtTill();
    void tapKey(const std::string& caption);  // the calculator key with this written on it
    void keyPrice(const Seen& item, bool wrongFirst);
    void scan(const Seen& item, const Seen& tag);
    std::string phase() const;
    void reportStuck();

    Sight sight_;
    Finger finger_;
    Options options_;
    std::mt19937_64 rng_;
    Tally tally_;
    std::chrono::steady_clock::time_point wallStart_;
    bool done_ = false;

    // The scene visit: Sight says when a new one begins.
    bool levelCounted_ = false;
    std::unordered_set<std::uint64_t> seen_;
    double sinceChange_ = 0;
    int fingerprintCountdown_ = 0;
    std::string lastAction_ = "none yet";
    std::string doing_;

    // What the player remembers between looks.
    Seen confirmedItem_;                          // price keyed and confirmed: it goes to the bag next
    Seen keyedItem_;                              // digits keyed, confirmation to come
    Seen plusTried_;                              // plus pressed: taken, or the last item wants equal
    Seen scannedItem_;                            // the scanner was carried to its tag
    std::string totalBefore_;                     // the scanner counter's total board before that scan
    std::optional<std::vector<int>> changePlan_;  // the notes this count puts on the customer's hand
    Seen watchedItem_;
    Vec2 watchedAt_{0, 0};
    int stillLooks_ = 0;
    Vec2 playAt_{-1, -1};  // the title screen's play button, which flies in
    int wrongTries_ = 0;
    std::string stuckLine_;
};

}  // namespace mm::autoplay
