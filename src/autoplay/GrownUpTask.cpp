#include "autoplay/GrownUpTask.h"

#include <array>
#include <functional>

#include "autoplay/Sight.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Texts.h"

namespace mm::autoplay {

namespace {
// The task as the language in force says it: its words before the numbers, and the digits' words.
std::string taskLead() {
    std::string lead = texts::get("check.task");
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

std::optional<std::vector<int>> numbersIn(std::string_view task) {
    const std::string lead = taskLead();
    if (task.substr(0, lead.size()) != lead) return std::nullopt;
    std::string_view rest = task.substr(lead.size());
    std::vector<int> numbers;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = trim(rest.substr(0, comma));
        int digit = -1;
        for (int d = 0; d <= 9; ++d)
            if (word == texts::get("digit." + std::to_string(d))) digit = d;
        if (digit < 0) return std::nullopt;
        numbers.push_back(digit);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    if (numbers.empty()) return std::nullopt;
    return numbers;
}

std::optional<std::string> shownCheck(const Sight& sight) {
    std::optional<std::string> found;
    std::function<void(GameObject&)> look = [&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (o.name() == "GrownUpCheck") {
            found = o.path();
            return;
        }
        for (auto& c : o.children()) look(*c);
    };
    for (GameObject* root : sight.roots()) look(*root);
    return found;
}

std::optional<std::vector<Vec2>> answerTaps(const Sight& sight, const std::string& check) {
    auto numbers = numbersIn(sight.label(check + "/Box/Task"));
    GameObject* keys = sight.shown(check + "/Box/Keys");
    if (!numbers || !keys) return std::nullopt;
    std::vector<Vec2> taps;
    for (int n : *numbers) {
        std::optional<Vec2> at;
        for (auto& key : keys->children())
            if (sight.label(key->path() + "/Label") == std::to_string(n)) at = sight.button(*key);
        if (!at) return std::nullopt;
        taps.push_back(*at);
    }
    return taps;
}

}  // namespace mm::autoplay
