#pragma once
// What an animator plays: parameters, and layers of states with clips and the transitions
// between them. Shared by every animator that uses it; loaded from
// assets/animations/controllers/<name>.json or built in code.
//
//   {"parameters": [{"name": "lean", "type": "Float"}, {"name": "Win", "type": "Trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Ride", "ikPass": true,
//      "states": [{"name": "Ride", "clip": "ride", "speed": 1, "speedParameter": "",
//                  "behaviours": [{"type": "AnimatorBehaviour", "animname": "launch"}],
//                  "transitions": [{"to": "Win1", "duration": 0.2, "hasExitTime": false,
//                                   "conditions": [{"parameter": "Win", "mode": "If"}]}]}],
//      "anyState": [ ...transitions... ], "mask": ["Armature/Hips/Spine"]}]}
//
// A state's clip is a clip name or an inline clip description; a state without one holds
// the rest pose for one second. Condition modes: If, IfNot (bools and triggers), Greater,
// Less (floats, ints), Equals, NotEqual (ints).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.25f;   // (s) cross-fade
    bool hasExitTime = false;
    float exitTime = 1;       // (normalized time) earliest moment it may fire
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed, "" for none
    std::vector<AnimatorTransition> transitions;
    std::vector<Json> behaviours;
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 1;  // the first layer always weighs 1
    std::string defaultState;  // "" : the first state
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyState;
    std::vector<std::string> mask;  // paths (and their children) this layer moves; empty: all
    bool ikPass = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;

    static std::shared_ptr<AnimatorController> FromJson(const Json& description, const std::string& label);
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
};

}  // namespace engine
