/*
 * Runs bindings by looking their method up by name on the target's behaviours, and shows a
 * binding's object references to a Reflect visitor. A visitor that is also a BindingVisitor gets
 * the whole binding. For others the pointers' addresses are gathered, their objects passed as one
 * list, and the results written back by position.
 */
#include "platform/core/MethodBinding.h"

#include <variant>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mm {

void call(const MethodBinding& b) {
    if (!b.target) {
        log("Binding \"" + b.method + "\" has no target");
        return;
    }
    // Collected first: a called method may add components to the target.
    std::vector<Behaviour*> behaviours;
    for (auto& c : b.target->components())
        if (auto* beh = dynamic_cast<Behaviour*>(c.get()); beh && !c->removed()) behaviours.push_back(beh);
    bool found = false;
    // callMethod stands left of the || so that it runs for each behaviour; the other way round,
    // the first match would short-circuit the rest.
    for (auto* beh : behaviours) found = beh->callMethod(b.method, b.arg) || found;
    if (!found) log("No method \"" + b.method + "\" on " + b.target->path());
}

void call(const std::vector<MethodBinding>& bindings) {
    // A copy: a handler may change the list it was called from.
    const std::vector<MethodBinding> calls = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& b : calls) call(b);
}

namespace {
void reflectSlots(Reflect& r, std::string_view name, const std::vector<GameObject**>& slots) {
    std::vector<GameObject*> objs;
    for (auto* s : slots) objs.push_back(*s);
    r.field(name, objs);
    if (objs.size() != slots.size()) return;  // a visitor that resized the list: nothing sensible to take back
    for (std::size_t i = 0; i < slots.size(); ++i) *slots[i] = objs[i];
}
}  // namespace

void reflectBinding(Reflect& r, std::string_view name, MethodBinding& b) {
    if (auto* v = dynamic_cast<BindingVisitor*>(&r)) return v->binding(name, b);
    std::vector<GameObject**> slots{&b.target};
    if (auto* o = std::get_if<GameObject*>(&b.arg)) slots.push_back(o);
    reflectSlots(r, name, slots);
}

void reflectBindings(Reflect& r, std::string_view name, std::vector<MethodBinding>& bs) {
    if (auto* v = dynamic_cast<BindingVisitor*>(&r)) return v->bindings(name, bs);
    std::vector<GameObject**> slots;
    for (auto& b : bs) slots.push_back(&b.target);
    // A second pass puts object arguments after the targets: targets A and B with an argument C on
    // the first binding give A, B, C. The slots point into bs, so it must not be resized before
    // the write-back.
    for (auto& b : bs)
        if (auto* o = std::get_if<GameObject*>(&b.arg)) slots.push_back(o);
    reflectSlots(r, name, slots);
}

}  // namespace mm
