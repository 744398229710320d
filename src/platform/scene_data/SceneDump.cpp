// The state dump: every object with its placement, and the few fields tests and scripts look at. Those fields
// are found by name through Reflect, so UI components show up here without being known.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/scene_data/SceneData.h"

namespace mm::scene_data {

using nlohmann::json;

namespace {

// Four decimals: enough to compare, and free of float noise such as 0.30000001.
double tidy(float v) {
    const double r = std::round(double(v) * 1e4) / 1e4;
    return r == 0 ? 0.0 : r;  // no "-0"
}

json vec(Vec3 v) { return json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

// The first component to show a field wins, as the object's value of it.
class Picker : public Reflect {
public:
    explicit Picker(json& out) : out_(out) {}
    using Reflect::field;
    void field(std::string_view n, int& v) override {
        if (n == "sortingOrder") keep(n, v);
    }
    void field(std::string_view n, float& v) override {
        if (n == "fillAmount") keep(n, tidy(v));
    }
    void field(std::string_view n, std::string& v) override {
        if (n == "text") keep(n, v);
    }
    void field(std::string_view n, Color& c) override {
        if (n == "color") keep(n, json::array({tidy(c.r), tidy(c.g), tidy(c.b), tidy(c.a)}));
    }

private:
    void keep(std::string_view n, json v) {
        if (!out_.contains(n)) out_[std::string(n)] = std::move(v);
    }
    json& out_;
};

}  // namespace

json dump(Engine& engine) {
    json objects = json::array();
    engine.forEachObject([&](GameObject& o) {
        json rec = {
            {"path", o.path()},
            {"active", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"position", vec(o.position())},
            {"rotation", tidy(o.rotation())},
            {"scale", vec(o.lossyScale())},
        };
        json types = json::array();
        Picker picker(rec);
        for (auto& c : o.components()) {
            if (c->removed()) continue;
            types.push_back(c->typeName());
            c->reflect(picker);
        }
        rec["components"] = std::move(types);
        objects.push_back(std::move(rec));
    });
    return {{"scene", engine.sceneName()}, {"objects", std::move(objects)}};
}

}  // namespace mm::scene_data
