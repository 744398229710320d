// Filling a component's fields from its record, and the references among objects, set once all exist.
#include <functional>

#include "platform/core/Log.h"
#include "platform/scene_data/Loader.h"

namespace mm::scene_data::loading {

namespace {

// ---- field visitors

class Filler : public Reflect, public BindingVisitor {
public:
    // The record's keys are keys[from...]; those that are fields are marked taken.
    Filler(Loader& l, Component& c, const Place& at, const Scope& s, std::vector<RecordKey>& keys, std::size_t from)
        : loader_(l), comp_(c), at_(at), scope_(s), keys_(keys), from_(from) {}
    using Reflect::field;

    // The overloads down to the lists of colours differ only in the converter passed to set or
    // setList, so a field of a new type needs one line here and a converter that takes the value
    // and its place.
    void field(std::string_view n, int& v) override { set(n, v, toInt); }
    void field(std::string_view n, float& v) override { set(n, v, toFloat); }
    void field(std::string_view n, bool& v) override { set(n, v, toBool); }
    void field(std::string_view n, std::string& v) override { set(n, v, toString); }
    void field(std::string_view n, Vec2& v) override { set(n, v, toVec2); }
    void field(std::string_view n, Vec3& v) override {
        set(n, v, [](const json& j, const Place& at) { return toVec(j, at, 2, 3, 0); });
    }
    void field(std::string_view n, Color& v) override { set(n, v, toColor); }
    void field(std::string_view n, std::vector<int>& v) override { setList(n, v, toInt); }
    void field(std::string_view n, std::vector<float>& v) override { setList(n, v, toFloat); }
    void field(std::string_view n, std::vector<std::string>& v) override { setList(n, v, toString); }
    void field(std::string_view n, std::vector<Vec2>& v) override { setList(n, v, toVec2); }
    void field(std::string_view n, std::vector<Color>& v) override { setList(n, v, toColor); }
    // The unnamed parameter stays unwritten: the object named may not exist yet. Calling reference
    // with false checks the form of the value now, and pend keeps it for the Resolver to look up.
    void field(std::string_view n, GameObject*&) override {
        if (const json* j = take(n)) {
            loader_.reference(*j, here(n), scope_, false);
            loader_.pend(&comp_, n, RefKind::One, *j, here(n), scope_);
        }
    }
    void field(std::string_view n, std::vector<GameObject*>&) override {
        if (const json* j = take(n)) {
            // The list made here is thrown away. It is converted only so that a malformed element
            // is reported in this pass, with its own place.
            const Place at = here(n);
            toList<GameObject*>(*j, at,
                                [&](const json& e, const Place& a) { return loader_.reference(e, a, scope_, false); });
            loader_.pend(&comp_, n, RefKind::List, *j, at, scope_);
        }
    }
    // As for object references: checked now, including the method name and the argument, and set
    // by the Resolver.
    void binding(std::string_view n, MethodBinding&) override {
        if (const json* j = take(n)) {
            loader_.binding(*j, here(n), scope_, false);
            loader_.pend(&comp_, n, RefKind::Binding, *j, here(n), scope_);
        }
    }
    void bindings(std::string_view n, std::vector<MethodBinding>&) override {
        if (const json* j = take(n)) {
            toList<MethodBinding>(*j, here(n),
                                  [&](const json& e, const Place& a) { return loader_.binding(e, a, scope_, false); });
            loader_.pend(&comp_, n, RefKind::Bindings, *j, here(n), scope_);
        }
    }

private:
    Place here(std::string_view n) const { return at_.field(n); }
    // Finds the record's value for a field and marks its key taken, which is what keeps fill from
    // reporting it as unknown. nullptr when the record doesn't name the field.
    const json* take(std::string_view n) {
        const std::uint64_t sketch = sketchOf(n);
        // The sketch is compared first as a cheap filter; the names are compared as well, since
        // two names could share a sketch.
        for (std::size_t i = from_; i < keys_.size(); ++i)
            if (RecordKey& k = keys_[i]; k.sketch == sketch && k.name == n) {
                k.taken = true;
                return k.value;
            }
        return nullptr;
    }
    template <class T, class Convert>
    void set(std::string_view n, T& v, Convert convert) {
        // A field the record leaves out keeps the value it has.
        if (const json* j = take(n)) v = convert(*j, here(n));
    }
    template <class T, class Convert>
    void setList(std::string_view n, std::vector<T>& v, Convert convert) {
        if (const json* j = take(n)) v = toList<T>(*j, here(n), convert);
    }

    Loader& loader_;
    Component& comp_;
    const Place& at_;
    Scope scope_;
    // The loader's own list, shared by reference and read by index from from_, so keys pushed by
    // other records before this one stay out of the search.
    std::vector<RecordKey>& keys_;
    std::size_t from_;
};

// Whether a component has a method of that name, for the message about a key that names one.
class MethodNamed : public Reflect {
public:
    explicit MethodNamed(std::string_view name) : name_(name) {}
    // Keeps an earlier match: reflect goes on to the component's other methods after the one that
    // matched, and they must not clear it.
    void method(std::string_view n, std::function<void(const Arg&)>) override { found = found || n == name_; }
    bool found = false;

private:
    std::string_view name_;
};

// Second pass: every object exists, so references can be looked up and set.
class Resolver : public Reflect, public BindingVisitor {
public:
    Resolver(Loader& l, std::map<std::string, Pending, std::less<>>& p) : loader_(l), pending_(p) {}
    using Reflect::field;

    void field(std::string_view n, GameObject*& v) override {
        if (auto* p = find(n, RefKind::One))
            blame(*p->scope.file, [&] {
                v = loader_.reference(*p->value, p->at, p->scope, true);
                // What was looked up is noted before the component stores it, so that
                // ComponentRefCheck can compare it with what the field holds afterwards.
                p->assigned = {v};
            });
    }
    void field(std::string_view n, std::vector<GameObject*>& v) override {
        if (auto* p = find(n, RefKind::List))
            blame(*p->scope.file, [&] {
                v = toList<GameObject*>(*p->value, p->at, [&](const json& e, const Place& a) {
                    return loader_.reference(e, a, p->scope, true);
                });
                p->assigned = v;
            });
    }
    void binding(std::string_view n, MethodBinding& b) override {
        if (auto* p = find(n, RefKind::Binding))
            blame(*p->scope.file, [&] { b = loader_.binding(*p->value, p->at, p->scope, true); });
    }
    void bindings(std::string_view n, std::vector<MethodBinding>& bs) override {
        if (auto* p = find(n, RefKind::Bindings))
            blame(*p->scope.file, [&] {
                bs = toList<MethodBinding>(*p->value, p->at, [&](const json& e, const Place& a) {
                    return loader_.binding(e, a, p->scope, true);
                });
            });
    }

private:
    // nullptr when the record said nothing of this field, or pended it as another kind; the field
    // is then left alone. The pointer goes into the map, so nothing may be pended while it is in
    // use.
    Pending* find(std::string_view n, RefKind kind) {
        auto it = pending_.find(n);
        return it != pending_.end() && it->second.kind == kind ? &it->second : nullptr;
    }
    Loader& loader_;
    std::map<std::string, Pending, std::less<>>& pending_;
};

// Third pass: a component reference keeps nullptr when its object lacks the component; catch that here.
class ComponentRefCheck : public Reflect {
public:
    explicit ComponentRefCheck(const std::map<std::string, Pending, std::less<>>& p) : pending_(p) {}
    using Reflect::field;
    // A single reference is checked as a list of one, so both kinds share the comparison.
    void field(std::string_view n, GameObject*& v) override { check(n, {v}); }
    void field(std::string_view n, std::vector<GameObject*>& v) override { check(n, v); }

private:
    void check(std::string_view n, const std::vector<GameObject*>& kept) {
        auto it = pending_.find(n);
        if (it == pending_.end()) return;
        const Pending& p = it->second;
        // Compares by position. With {A, B} assigned and {A, nullptr} read back, index 1 is
        // reported, as "[1]" after the field's place. A null the record itself asked for is no
        // error. Bindings never fill assigned, so they have nothing to compare.
        for (std::size_t i = 0; i < p.assigned.size() && i < kept.size(); ++i)
            if (p.assigned[i] && !kept[i]) {
                const std::string at = p.kind == RefKind::List ? p.at + "[" + std::to_string(i) + "]" : p.at;
                blame(*p.scope.file, [&] {
                    fail(at, "object " + inQuotes(p.assigned[i]->path()) +
                                 " has no component of the type this field holds");
                });
            }
    }
    const std::map<std::string, Pending, std::less<>>& pending_;
};

}  // namespace

// ---- references

void Loader::pend(Component* c, std::string_view field, RefKind kind, const json& v, const Place& at, Scope s) {
    // Only a pointer to the value is kept, so the parsed document must stay alive and unmoved
    // until resolveAll is done. The place is kept as text and the scope as a copy.
    auto& forComp = pending_[c];
    // Empty means this is the component's first pended field. Tested before the insertion, so each
    // component is listed once and resolveAll visits them in the order they were filled.
    if (forComp.empty()) pendingOrder_.push_back(c);
    // An override replaces what the prefab said.
    forComp.insert_or_assign(std::string(field), Pending{kind, &v, at.str(), s, {}});
}

// Walks the path one name at a time, from the scope's base or, for a path with a leading '/' or a
// scope without a base, from the scene's roots. A step that finds nothing fails, and the code
// relies on fail not returning.
GameObject* Loader::findPath(std::string_view path, const Scope& scope, const Place& at, bool& skipped) {
    skipped = false;
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) path.remove_prefix(1);
    if (path == "." && scope.base && !absolute) return scope.base;
    // One leading '/' is gone by now, so "/" alone arrives empty and "//A" still starts with a
    // slash; both are refused here, like "A/" and "A//B".
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        fail(at, "malformed path " + inQuotes(path));
    // Comes after the check of the form, so a malformed absolute path is reported even in a
    // scratch scope, where the lookup itself is passed over.
    if (absolute && scope.scratch) {
        skipped = true;
        return nullptr;
    }
    GameObject* node = absolute ? nullptr : scope.base;
    const std::string_view whole = path;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        GameObject* next = nullptr;
        if (node) {
            next = node->child(head);
        } else {
            for (auto& r : roots_)
                if (r->name() == head) next = r.get();
        }
        if (!next) {
            // The steps taken so far: the path up to the '/' before this step.
            const std::size_t taken = whole.size() - path.size();
            // For "A/B/C" failing at C, path is "C", taken is 5 - 1 = 4 and walked is "A/B". At
            // the first step taken is 0, and the test keeps 0 - 1 from wrapping round.
            const std::string_view walked = whole.substr(0, taken ? taken - 1 : 0);
            if (walked.empty() && !node) fail(at, "no object " + inQuotes(head) + " at the top of the scene");
            // An empty walked here means the first step below the base failed, so the base's own
            // name stands in for the path.
            fail(at, inQuotes(walked.empty() ? node->name() : walked) + " has no child " + inQuotes(head));
        }
        node = next;
        // The last step needs its own case: npos + 1 wraps to 0, and substr would give the same
        // step again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

// Used by both passes. Without resolve it checks the form and returns nullptr; with it, the object
// is looked up too. A JSON null is a valid reference to nothing.
GameObject* Loader::reference(const json& v, const Place& at, const Scope& s, bool resolve) {
    if (v.is_null()) return nullptr;
    if (!v.is_string() || v.get_ref<const std::string&>().size() < 2 || v.get_ref<const std::string&>()[0] != '@')
        fail(at, "expected a reference like \"@Path/To/Object\" or null" + gotten(v));
    const std::string path = v.get<std::string>().substr(1);
    // Tested before the early return, so the first pass reports it already.
    if (path == "." && !s.base) fail(at, "\"@.\" names a prefab's root, and this is not in a prefab");
    if (!resolve) return nullptr;
    bool skipped = false;
    return findPath(path, s, at, skipped);
}

// Run twice for each binding, as reference is: without resolve the result has no objects in it and
// serves only to report errors.
MethodBinding Loader::binding(const json& v, const Place& at, const Scope& s, bool resolve) {
    objectAt(v, at, "a binding {\"target\": \"@Path\", \"method\": \"name\", \"arg\": ...}");
    const auto [target, method, arg] = keysOf(v, at, {"target", "method", "arg"}, "a binding");
    MethodBinding b;
    if (!target) fail(at, "a binding needs a \"target\"");
    // Refused here because reference would accept null.
    if (target->is_null()) fail(at.field("target"), "a binding's target can't be null");
    b.target = reference(*target, at.field("target"), s, resolve);
    if (!method) fail(at, "a binding needs a \"method\"");
    b.method = toString(*method, at.field("method"));
    if (b.method.empty()) fail(at.field("method"), "the method name is empty");
    if (arg) {
        const json& a = *arg;
        const Place aat = at.field("arg");
        // The JSON number's own form picks the type: 5 is passed as an int, 5.0 as a float. Of the
        // strings, "@@" must be tested before "@", or "@@x" would be taken for a reference. A
        // bool, null, list or object fails.
        if (a.is_number_integer()) b.arg = toInt(a, aat);
        else if (a.is_number_float()) b.arg = toFloat(a, aat);
        else if (a.is_string() && a.get_ref<const std::string&>().starts_with("@@"))
            b.arg = a.get<std::string>().substr(1);  // "@@x" is the string "@x"
        else if (a.is_string() && a.get_ref<const std::string&>().starts_with("@"))
            b.arg = reference(a, aat, s, resolve);
        else if (a.is_string()) b.arg = a.get<std::string>();
        else fail(aat, "an argument is a number, a string or a reference \"@Path\"" + gotten(a));
    }
    return b;
}

void Loader::fill(Component& c, const json& rec, const Place& at, const Scope& scope) {
    // The keys go on the end of the shared list, and from marks where this record's begin.
    const std::size_t from = keys_.size();
    for (auto it = rec.begin(); it != rec.end(); ++it) keys_.push_back({it.key(), &*it, sketchOf(it.key())});
    Filler f(*this, c, at, scope, keys_, from);
    c.reflect(f);
    // What no field took is left over: "type" is passed over, "enabled" is applied to the
    // component itself, and any other key is an error. A component with a field called "enabled"
    // takes the key first, and setEnabled isn't called.
    for (std::size_t i = from; i < keys_.size(); ++i) {
        const RecordKey& k = keys_[i];
        if (k.taken || k.name == "type") continue;
        if (k.name == "enabled") {
            c.setEnabled(toBool(*k.value, at.field("enabled")));
            continue;
        }
        // Reflects once more only to choose between two messages; either way the load fails.
        MethodNamed method(k.name);
        c.reflect(method);
        if (method.found) fail(at.key(k.name), inQuotes(k.name) + " is a method of " + c.typeName() + ", not a field");
        fail(at.key(k.name), "unknown field " + inQuotes(k.name) + " on " + c.typeName());
    }
    // Drops this record's keys and leaves those before them, while the list keeps its memory for
    // the next record.
    keys_.resize(from);
}

// Call once all objects exist and all records are filled. Each component is reflected twice: the
// Resolver writes the references, then the check reads them back. It takes a second visit because
// a component may only convert and store the object after the Resolver's field call has returned.
void Loader::resolveAll() {
    for (Component* c : pendingOrder_) {
        auto& forComp = pending_[c];
        Resolver r(*this, forComp);
        c->reflect(r);
        ComponentRefCheck check(forComp);
        c->reflect(check);
    }
}

}  // namespace mm::scene_data::loading
