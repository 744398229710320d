/*
 * Keeps named startup steps and runs them in the order they were first added, stopping at the
 * first that fails.
 */
#include "platform/core/Startup.h"

#include <vector>

namespace mm::Startup {
namespace {
std::vector<std::pair<std::string, Step>>& steps() {
    static std::vector<std::pair<std::string, Step>> s;
    return s;
}
}  // namespace

void addStep(const std::string& name, Step step) {
    for (auto& [n, s] : steps())
        if (n == name) {
            // A repeated name replaces the step but keeps its place in the order.
            s = std::move(step);
            return;
        }
    steps().emplace_back(name, std::move(step));
}

bool run(const Options& options, std::string& error) {
    for (auto& [n, s] : steps())
        if (!s(options, error)) return false;
    return true;
}

}  // namespace mm::Startup
