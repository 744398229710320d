// Small pieces the UI tests share: a behaviour that records calls by name, and a visitor that sets fields by
// name the way scene data does.
#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace mm::test {

class Recorder : public Behaviour {
    MM_BEHAVIOUR(Recorder)
public:
    std::vector<std::string> calls;
    void reflect(Reflect& r) override {
        r.method("Hit", [this](const Arg& a) { calls.push_back("Hit" + describe(a)); });
    }
    static std::string describe(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return ":" + std::to_string(*i);
        if (auto* s = std::get_if<std::string>(&a)) return ":" + *s;
        if (auto* o = std::get_if<GameObject*>(&a)) return ":" + std::string(*o ? (*o)->name() : "null");
        if (auto* f = std::get_if<float>(&a)) return ":" + std::to_string(*f);
        return "";
    }
};

using Value = std::variant<int, float, bool, std::string, Vec2, Color, std::vector<std::string>, GameObject*>;

// Sets the named fields it is given in one pass, and notes every field name it was shown.
class Setter : public Reflect {
public:
    explicit Setter(std::map<std::string, Value> v) : values(std::move(v)) {}
    void field(std::string_view n, int& v) override { set(n, v); }
    void field(std::string_view n, float& v) override { set(n, v); }
    void field(std::string_view n, bool& v) override { set(n, v); }
    void field(std::string_view n, std::string& v) override { set(n, v); }
    void field(std::string_view n, Vec2& v) override { set(n, v); }
    void field(std::string_view n, Color& v) override { set(n, v); }
    void field(std::string_view n, std::vector<std::string>& v) override { set(n, v); }
    void field(std::string_view n, GameObject*& v) override { set(n, v); }
    using Reflect::field;

    std::map<std::string, Value> values;
    std::set<std::string> seen;

private:
    template <class T>
    void set(std::string_view n, T& ref) {
        seen.emplace(n);
        if (auto it = values.find(std::string(n)); it != values.end())
            if (auto* v = std::get_if<T>(&it->second)) ref = *v;
    }
};

}  // namespace mm::test
