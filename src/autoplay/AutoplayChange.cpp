// The autoplayer giving change: what the customer paid off the board, the total off the till, and the
// difference counted onto the customer's hand from the drawer, fewest notes first, then the check key. A clumsy
// finger now and then counts one note short or one too many; the customer shakes their head, the change comes
// back, and it counts again.
#include <algorithm>

#include "autoplay/Autoplayer.h"
#include "autoplay/Places.h"

namespace mm::autoplay {

namespace {
// The amount a label shows, its sign and words aside ("Paid: $50", "50 €"); 0 when it shows none.
int amountIn(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') n = std::min(n * 10 + (c - '0'), 1000000);
    return n;
}

// The fewest notes that make `amount`, largest first.
std::vector<int> fewestNotes(int amount) {
    std::vector<int> notes;
    for (const char* name : place::notes) {
        const int value = amountIn(name);
        for (; amount >= value; amount -= value) notes.push_back(value);
    }
    return notes;
}
}  // namespace

bool Autoplayer::change() {
    const auto drawer = sight_.shown(place::changeDrawer);
    if (!drawer) {
        changePlan_.reset();
        return false;
    }
    const int paid = amountIn(sight_.label(place::changePaid));
    const int total =
        amountIn(sight_.label(sight_.shown(place::totalBoard) ? place::totalBoard : place::calculatorTotal));
    if (paid <= total) {
        rest(0.1f, "waiting for the customer to pay");
        return true;
    }
    if (!changePlan_) {
        // A fresh count, now and then a note short or one too many.
        changePlan_ = fewestNotes(paid - total);
        if (chance()) {
            ++tally_.mistakes;
            if (uniform(0, 1) < 0.5f) changePlan_->pop_back();
            else changePlan_->push_back(1);
        }
    }
    if (clumsy()) return true;
    // What lies on the hand against the plan: a note too many goes back, a missing one comes from the drawer.
    std::vector<int> missing = *changePlan_;
    std::optional<Seen> extra;
    if (const auto hand = sight_.shown(place::changeHand))
        for (const Seen& note : sight_.children(*hand)) {
            if (!note.shown) continue;
            const auto it = std::find(missing.begin(), missing.end(), amountIn(note.name));
            if (it != missing.end()) missing.erase(it);
            else if (!extra) extra = note;
        }
    doing_ = "giving change";
    std::optional<Seen> target = extra;
    std::string what = extra ? "note " + extra->name + " back off the hand" : "the change handed over";
    if (!extra && !missing.empty()) {
        target = sight_.child(*drawer, std::to_string(missing.front()));
        what = "note " + std::to_string(missing.front()) + " onto the hand";
    } else if (!extra) {
        target = sight_.child(*drawer, place::changeCheck);
    }
    if (!target || !target->shown || !target->at()) {
        rest(0.1f, "looking for " + what);
        return true;
    }
    tap(*target->at(), what);
    if (extra || !missing.empty()) {
        // The note flies to its place: a tap where it is going before it lands could miss it.
        rest(0.4f, doing_);
        return true;
    }
    changePlan_.reset();
    // Right: the hand closes; wrong: the change flies back while the customer shakes their head.
    rest(1.f, "the customer counts the change");
    return true;
}

}  // namespace mm::autoplay
