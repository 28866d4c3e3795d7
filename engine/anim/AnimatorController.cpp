/*
 * Turns a JSON description into a controller that animators can share. Load looks in a cache
 * first, then reads the file and hands it to FromJson, which walks parameters, layers and states
 * and calls Transitions for each transition list. The helpers report bad input by throwing Bad
 * with a text that says where it was found; FromJson catches it, logs one error and returns null,
 * so a half-built controller never gets out.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Private to this file, so the catch in FromJson can tell a fault in the description from other
// exceptions.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key gives the fallback, but a key that is present must convert: null or text where a
// number belongs throws Bad instead of quietly using the fallback.
template <typename T> T Get(const Json& o, const char* key, T fallback, const std::string& where) {
    if (!o.contains(key)) return fallback;
    try {
        return o[key].get<T>();
    } catch (const std::exception&) {
        throw Bad(where + " \"" + key + "\" has the wrong kind of value");
    }
}

// The position of the text in the list becomes the enum value, so the names must stand in the
// order the enum declares them. With the condition modes, "Greater" is at index 2 and gives
// ConditionMode::Greater. Matching is exact, including case.
template <typename E> E Named(const std::string& text, std::initializer_list<const char*> names, const std::string& where) {
    int i = 0;
    for (const char* n : names) {
        if (text == n) return static_cast<E>(i);
        ++i;
    }
    throw Bad(where + " has no value \"" + text + "\"");
}

// Reads both a state's own transitions and a layer's anyState list; list order is kept. Targets
// stay names here, so a transition may point to a state that is described later.
std::vector<AnimatorTransition> Transitions(const Json& list, const std::string& where) {
    std::vector<AnimatorTransition> out;
    if (!list.is_array()) throw Bad(where + " must be a list");
    for (const Json& t : list) {
        AnimatorTransition tr;
        tr.to = Get<std::string>(t, "to", "", where);
        if (tr.to.empty()) throw Bad(where + ": a transition needs \"to\"");
        tr.duration = Get<float>(t, "duration", 0.25f, where);
        tr.hasExitTime = Get<bool>(t, "hasExitTime", false, where);
        tr.exitTime = Get<float>(t, "exitTime", 1.0f, where);
        // Without "conditions" the list stays empty. A condition that names no mode gets If.
        if (t.contains("conditions"))
            for (const Json& c : t["conditions"]) {
                AnimatorCondition cond;
                cond.parameter = Get<std::string>(c, "parameter", "", where);
                cond.mode = Named<ConditionMode>(Get<std::string>(c, "mode", "If", where),
                                                 {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"},
                                                 where + " condition mode");
                cond.threshold = Get<float>(c, "threshold", 0.0f, where);
                tr.conditions.push_back(cond);
            }
        out.push_back(std::move(tr));
    }
    return out;
}

}  // namespace

// The label appears in log messages and is the controller's name until the caller changes it. One
// bad entry anywhere rejects the whole controller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& d, const std::string& label) {
    auto c = std::make_shared<AnimatorController>();
    c->name = label;
    try {
        if (!d.is_object()) throw Bad("expected an object");
        if (d.contains("parameters"))
            for (const Json& p : d["parameters"]) {
                AnimatorParameter par;
                par.name = Get<std::string>(p, "name", "", "parameter");
                par.type = Named<AnimatorParameterType>(Get<std::string>(p, "type", "Float", "parameter"),
                                                        {"Float", "Int", "Bool", "Trigger"}, "parameter type");
                // Every parameter type keeps its default in one float, so true becomes 1 and false
                // 0, while a number such as 3 is stored as 3.0.
                if (p.contains("default"))
                    par.defaultValue = p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f)
                                                                 : Get<float>(p, "default", 0.0f, "parameter " + par.name);
                c->parameters.push_back(par);
            }
        // The tests run left to right: contains must come first, because a const Json may not be
        // indexed with a key it lacks.
        if (!d.contains("layers") || !d["layers"].is_array() || d["layers"].empty())
            throw Bad("\"layers\" must be a list of at least one layer");
        for (const Json& l : d["layers"]) {
            AnimatorLayerDef layer;
            layer.name = Get<std::string>(l, "name", "Layer", "layer");
            // The location text grows on the way down, for example: layer "Base" state "Ride"
            // transitions. A message can then be traced to its entry.
            std::string where = "layer \"" + layer.name + "\"";
            layer.defaultWeight = Get<float>(l, "weight", 1.0f, where);
            layer.defaultState = Get<std::string>(l, "defaultState", "", where);
            layer.ikPass = Get<bool>(l, "ikPass", false, where);
            layer.mask = Get<std::vector<std::string>>(l, "mask", {}, where);
            if (l.contains("anyState")) layer.anyState = Transitions(l["anyState"], where + " anyState");
            if (!l.contains("states") || !l["states"].is_array()) throw Bad(where + " needs a list of \"states\"");
            for (const Json& s : l["states"]) {
                AnimatorStateDef st;
                st.name = Get<std::string>(s, "name", "", where);
                std::string sw = where + " state \"" + st.name + "\"";
                st.speed = Get<float>(s, "speed", 1.0f, sw);
                st.speedParameter = Get<std::string>(s, "speedParameter", "", sw);
                // Text names a clip to load, anything else is parsed as an inline clip. A state
                // may leave the clip out, but one that is given and fails rejects the controller.
                if (s.contains("clip")) {
                    if (s["clip"].is_string()) {
                        st.clip = AnimationClip::Load(s["clip"].get<std::string>());
                        if (!st.clip) throw Bad(sw + ": clip \"" + s["clip"].get<std::string>() + "\" cannot be loaded");
                    } else {
                        st.clip = AnimationClip::FromJson(s["clip"], label + " " + sw);
                        if (!st.clip) throw Bad(sw + ": its clip is not valid");
                    }
                }
                if (s.contains("transitions")) st.transitions = Transitions(s["transitions"], sw + " transitions");
                // Behaviours stay raw JSON; their types and fields are not checked at this point.
                if (s.contains("behaviours")) st.behaviours = Get<std::vector<Json>>(s, "behaviours", {}, sw);
                layer.states.push_back(std::move(st));
            }
            if (layer.states.empty()) throw Bad(where + " has no states");
            c->layers.push_back(std::move(layer));
        }
    } catch (const Bad& e) {
        Log::Error("Animator: controller " + label + ": " + e.what());
        return nullptr;
    }
    return c;
}

// Returns the same object for the same name for as long as the program runs, since the cache holds
// a reference and drops nothing. Failures are not cached, so a later call tries the file again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "animations/controllers/" + std::string(name);
    auto json = Resources::LoadJson(path);
    if (!json) return nullptr;
    auto c = FromJson(*json, path + ".json");
    if (!c) return nullptr;
    // FromJson used the full path as the name for its messages; the short name replaces it before
    // the controller is shared as const.
    c->name = std::string(name);
    cache[std::string(name)] = c;
    return c;
}

}  // namespace engine
