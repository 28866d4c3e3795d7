#pragma once
// A call list run when a key goes down while the component is enabled with its object active:
// keyboard shortcuts in scenes and test scenes, beside the buttons they stand for.
//   {"type": "KeyCalls", "key": "1", "onKeyDown": [{"target": "Canvas/Popup", "method":
//   "SetShow"}]}
// Key names are those of Input (Input.h); a name no key has is reported when the component wakes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class KeyCalls : public Behaviour {
public:
    std::string key;
    UiEvent<> onKeyDown;

    void Awake() override;
    void Update() override;

    template <typename F>
    static void Reflect(F& f) {
        f("key", &KeyCalls::key);
        f("onKeyDown", &KeyCalls::onKeyDown);
    }
};

}  // namespace engine
