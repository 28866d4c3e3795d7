/*
 * Polls one key each frame and invokes the calls on its press; an unknown name only brings a
 * warning, and polling continues.
 */
#include "engine/ui/KeyCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {

void KeyCalls::Awake() {
    if (!IsKeyName(key))
        Log::Warning("[UI] KeyCalls on '" + gameObject()->name + "': no key is named \"" + key +
                     "\"");
}

void KeyCalls::Update() {
    if (Input::GetKeyDown(key)) onKeyDown.Invoke();
}

}  // namespace engine
