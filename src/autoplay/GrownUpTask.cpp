#include "autoplay/GrownUpTask.h"

#include <array>
#include <functional>

#include "autoplay/Sight.h"
#include "platform/core/GameObject.h"

namespace mm::autoplay {

namespace {
constexpr std::string_view kTask = "Tap the numbers:";
constexpr std::array<std::string_view, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '.')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<std::vector<int>> numbersIn(std::string_view task) {
    if (task.substr(0, kTask.size()) != kTask) return std::nullopt;
    std::string_view rest = task.substr(kTask.size());
    std::vector<int> numbers;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = trim(rest.substr(0, comma));
        int digit = -1;
        for (std::size_t d = 0; d < kWords.size(); ++d)
            if (word == kWords[d]) digit = int(d);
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
