/*
 * Keeps a process-wide table from method names to type-erased callables and runs them by name on a
 * game object. Registration wraps each method so that it reports whether the target could take it.
 * Call tries the entries of a name in turn until one reports true, so several component types can
 * share a name. UiArgs turns the event value or the file's text into the type the method wants.
 */
#include "engine/ui/UiMethods.h"

#include <charconv>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so registering during static initialisation works too. The transparent
// comparator lets a string_view be looked up without building a string.
std::multimap<std::string, UiMethods::ComponentMethod, std::less<>>& Table() {
    static std::multimap<std::string, UiMethods::ComponentMethod, std::less<>> table;
    return table;
}
}  // namespace

bool UiArgs::Bool() const {
    if (hasValue) return value != 0;
    return text == "true" || text == "True" || text == "1";
}

float UiArgs::Float() const {
    if (hasValue) return value;
    float v = 0;
    // Reads a leading number only: "0.5x" gives 0.5, while a leading space or plus sign gives 0.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() ? v : 0.0f;
}

void UiMethods::Add(std::string name, ComponentMethod method) {
    Table().emplace(std::move(name), std::move(method));
}

void UiMethods::RegisterObject(std::string name,
                               std::function<void(GameObject&, const UiArgs&)> method) {
    // An object method needs no component, so it reports true and ends the search in Call.
    Add(std::move(name), [method](GameObject& go, const UiArgs& a) {
        method(go, a);
        return true;
    });
}

bool UiMethods::Has(std::string_view method) { return Table().find(method) != Table().end(); }

bool UiMethods::Call(GameObject* target, std::string_view method, const UiArgs& args) {
    if (!target) {
        Log::Error("[UI] call of \"" + std::string(method) + "\" has no target");
        return false;
    }
    auto [lo, hi] = Table().equal_range(method);
    for (auto it = lo; it != hi; ++it) {
        try {
            if (it->second(*target, args)) return true;
        } catch (const std::exception& e) {
            // A method that throws still counts as run: later entries of that name are not tried.
            Log::Exception(e, "[UI] " + std::string(method) + " on " + target->name);
            return true;
        }
    }
    Log::Error("[UI] no method \"" + std::string(method) + "\" on \"" + target->name + "\"");
    return false;
}

}  // namespace engine
