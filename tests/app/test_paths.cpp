// Where a run keeps the player's store when no --data-dir is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/Paths.h"

namespace mm::app {
namespace {

// Sets an environment variable for one scope, and puts back what was there.
class Env {
public:
    Env(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~Env() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct XdgCase {
    const char* name;
    std::optional<std::string> xdg;
    std::string want;
};

TEST(DataDir, XdgDataHomeOnlyWhenAbsolute) {
    Env home("HOME", "/home/kid");
    const XdgCase cases[] = {
        {"unset", std::nullopt, "/home/kid/.local/share/minimart"},
        {"empty", "", "/home/kid/.local/share/minimart"},
        {"relative", "data", "/home/kid/.local/share/minimart"},
        {"dot", "./share", "/home/kid/.local/share/minimart"},
        {"absolute", "/srv/xdg", "/srv/xdg/minimart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Env xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataDir().string(), c.want);
    }
}

}  // namespace
}  // namespace mm::app
