/*
 * Maps type names to factories for state behaviours. Add registers a factory, and Create looks up
 * the description's "type" and lets that factory build the object.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::function<std::unique_ptr<StateMachineBehaviour>(const Json&, ReadContext&)>, std::less<>>&
Factories() {
    // A local static is built on first use, so Add works even during static initialisation.
    static std::map<std::string, std::function<std::unique_ptr<StateMachineBehaviour>(const Json&, ReadContext&)>,
                    std::less<>>
        f;
    return f;
}

}  // namespace

// Registering a name again replaces the earlier factory.
void StateMachineBehaviour::Add(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const Json& d, const std::string& where) {
    std::string type = d.is_object() ? d.value("type", std::string()) : std::string();
    auto it = Factories().find(type);
    if (it == Factories().end()) {
        Log::Error("Animator: " + where + ": no state behaviour type \"" + type + "\"");
        return nullptr;
    }
    ReadContext ctx(where);
    ctx.component = type;
    auto b = it->second(d, ctx);
    // If reading recorded errors, the finished behaviour is destroyed and the caller gets null.
    return ctx.errors() ? nullptr : std::move(b);
}

}  // namespace engine
