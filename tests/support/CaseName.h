// Names for the rows of a TEST_P table, so that `ctest -N` and a failure say which row it was.
#pragma once

#include <cctype>
#include <sstream>
#include <string>

namespace mm::test {

// The pieces joined into one test name: letters and digits kept, '-' written "Minus", anything else '_'.
template <class... Parts>
std::string caseName(const Parts&... parts) {
    std::ostringstream joined;
    (joined << ... << parts);
    std::string name;
    for (char c : joined.str()) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == '-') name += "Minus";
        else name += '_';
    }
    return name;
}

// For a table whose rows carry their own name.
struct ByName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return caseName(info.param.name);
    }
};

// For a table of two: the name of the case each value stands for. Made with parentheses: a macro argument.
struct YesNo {
    YesNo(const char* yes, const char* no) : yes(yes), no(no) {}
    const char* yes;
    const char* no;
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param ? yes : no;
    }
};

}  // namespace mm::test
