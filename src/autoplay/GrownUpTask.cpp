/*
 * Reads the grown-up check's task off the screen and turns it into places to tap. answerTaps takes
 * the path shownCheck found, has numbersIn parse the label by the current language's own words,
 * then looks up a key for each digit. Any part that can't be read gives nullopt, not a partial
 * answer.
 */
#include "autoplay/GrownUpTask.h"

#include "autoplay/Places.h"
#include "autoplay/Sight.h"

namespace mm::autoplay {

namespace {
// The task as the language in force says it: its words before the numbers, and the digits' words.
std::string taskLead(const Sight& sight) {
    std::string lead = sight.words("check.task");
    // Without the placeholder, find gives npos and the whole text becomes the lead.
    lead = lead.substr(0, lead.find("{numbers}"));
    while (!lead.empty() && lead.back() == ' ') lead.pop_back();
    return lead;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '.')) s.remove_suffix(1);
    return s;
}
}  // namespace

// Digits keep their order and repeats: after the lead, "three, seven, three." gives 3, 7, 3 where
// those are the digit words.
std::optional<std::vector<int>> numbersIn(const Sight& sight, std::string_view task) {
    const std::string lead = taskLead(sight);
    if (task.substr(0, lead.size()) != lead) return std::nullopt;
    // The prefix test above guarantees this offset lies within the task.
    std::string_view rest = task.substr(lead.size());
    std::vector<int> numbers;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = trim(rest.substr(0, comma));
        int digit = -1;
        for (int d = 0; d <= 9; ++d)
            if (word == sight.words("digit." + std::to_string(d))) digit = d;
        if (digit < 0) return std::nullopt;
        numbers.push_back(digit);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    if (numbers.empty()) return std::nullopt;
    return numbers;
}

std::optional<std::string> shownCheck(const Sight& sight) {
    auto check = sight.named(place::grownUpCheck);
    return check ? std::optional<std::string>(check->path) : std::nullopt;
}

std::optional<std::vector<Vec2>> answerTaps(const Sight& sight, const std::string& check) {
    auto numbers = numbersIn(sight, sight.label(check + place::checkTask));
    if (!numbers || !sight.shown(check + place::checkKeys)) return std::nullopt;
    std::vector<Vec2> taps;
    for (int n : *numbers) {
        const auto key = sight.key(check + place::checkKeys, std::to_string(n));
        // One key not yet pressable drops the whole plan, so a caller never gets taps for half the
        // digits.
        if (!key || !key->pressable) return std::nullopt;
        taps.push_back(*key->at());
    }
    return taps;
}

}  // namespace mm::autoplay
