// Enums in scene data are words ("radial360", "left"): one helper turns a field into a word and back.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace mm::ui {

template <class E>
using EnumNames = std::initializer_list<std::pair<E, std::string_view>>;

template <class E>
std::string_view enumName(E value, EnumNames<E> names) {
    for (auto& [v, n] : names)
        if (v == value) return n;
    return {};
}

// Visits `value` as its word. An unknown word is logged and the value kept, so bad data loses nothing.
template <class E>
void reflectEnum(Reflect& r, std::string_view field, E& value, EnumNames<E> names) {
    const std::string before(enumName(value, names));
    std::string word = before;
    r.field(field, word);
    if (word == before) return;
    for (auto& [v, n] : names)
        if (n == word) {
            value = v;
            return;
        }
    std::string known;
    for (auto& [v, n] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    log("Unknown " + std::string(field) + " \"" + word + "\" (one of: " + known + "); kept \"" + before + "\"");
}

}  // namespace mm::ui
