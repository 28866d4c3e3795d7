#pragma once
// A call list run each time the component becomes enabled with its object active (when its
// scene or template is built, when the object is shown again): a binding point for scenes
// where no widget offers one, such as "this panel is shown".
//   {"type": "OnEnableCalls", "onEnable": [{"target": "Canvas/Panel", "method": "SetActive",
//   "argument": "false"}]}
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class OnEnableCalls : public Behaviour {
public:
    UiEvent<> onEnable;

    void OnEnable() override { onEnable.Invoke(); }

    template <typename F>
    static void Reflect(F& f) {
        f("onEnable", &OnEnableCalls::onEnable);
    }
};

}  // namespace engine
