#pragma once
// Hooks on animator states: a behaviour attached to a state hears when the state is entered,
// updated each frame and left. Controller files attach them by registered name with their
// fields ({"type": "AnimatorBehaviour", "animname": "launch"}); code uses
// Animator::AddBehaviour. Each animator has its own instances.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}

    // T needs a Reflect function (possibly empty) for its fields.
    template <typename T> static void Register(std::string name) {
        Add(std::move(name), [](const Json& fields, ReadContext& ctx) -> std::unique_ptr<StateMachineBehaviour> {
            auto b = std::make_unique<T>();
            if (!ReadFields(FieldsOf<T>(), b.get(), fields, ctx, {"type"})) return nullptr;
            return b;
        });
    }
    // Null (and an error) for an unknown type or bad fields.
    static std::unique_ptr<StateMachineBehaviour> Create(const Json& description, const std::string& where);

private:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const Json&, ReadContext&)>;
    static void Add(std::string name, Factory factory);
};

}  // namespace engine
