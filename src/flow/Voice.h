// Spoken words for children who can't read yet: the total to pay, and the lines of the start, winning, losing and
// break pages, in the language in force. The voices are made at build time (scripts/voices.py), one pack a
// language (sounds/voices/<code>.pack), and play on the effects channel, under the effects volume and the sound
// switch like every other sound. The speaker is an object of the scene, "Voice": it goes with its scene.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace voice {

// The largest number said: the largest total, a list of up to seven goods (the level's items, at most 5, plus 2)
// at the scanner checkout's dearest price, 29 (the calculator's stop at 14), is 203, which a customer who is given
// change pays with 205 (money::handedOver). The build speaks every number up to it.
inline constexpr int kLargestNumber = 205;

// The clip of a number ("32") or a page's line ("start") in the language in force: "voices/de#32".
std::string clipOf(std::string_view key);
// The language in force's voices are wanted: a browser brings them after the start.
void want();
// Says n, at once over whatever the speaker was saying, or once the sound object `after` has finished (kAfterTheLine:
// the line being said); false, saying nothing, for n outside 1..kLargestNumber.
inline constexpr std::string_view kAfterTheLine = "Voice";
bool sayNumber(int n, std::string_view after = {});
// Says a page's line: "start", "win", "lose" or "break". `after` is a sound object that opens the same moment with
// a sound of its own ("letsplay"): the line waits until it has finished.
void sayPage(std::string_view page, std::string_view after = {});

}  // namespace voice

// The scene's speaker: an AudioSource beside it plays the lines, one at a time.
class Voice : public mm::Behaviour {
    MM_BEHAVIOUR(Voice)
public:
    void say(std::string clip, std::string after);
    void Update() override;

private:
    void sayNow();
    std::string due_;    // the clip waiting for `after_` to finish
    std::string after_;  // a sound object's name
};
