/*
 * Polls the touches and then the mouse each frame, reduces them to one held state, and passes only
 * its changes to the control record.
 */
#include "ride/controls/ControlButton.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ride/controls/controlHub.h"

using engine::Input;

bool ControlButton::Contains(engine::Vector2 p) const {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return false;
    float u = p.x / w, v = p.y / h;
    // The left and bottom edges count, the right and top do not, so buttons that share an edge
    // never both claim a point.
    return u >= screenArea.x && u < screenArea.z && v >= screenArea.y && v < screenArea.w;
}

void ControlButton::Update() {
    bool now = false;
    for (int i = 0, n = Input::touchCount(); i < n && !now; ++i) {
        engine::Touch t = Input::GetTouch(i);
        bool down = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
        now = down && Contains(t.position);
    }
    if (!now && Input::GetMouseButton(0)) now = Contains(Input::mousePosition());
    Set(now);
}

// Lets go of a held action, which would otherwise stay pressed in the record.
void ControlButton::OnDisable() { Set(false); }

void ControlButton::Set(bool held) {
    if (held == held_) return;
    held_ = held;
    // Looked up at the first change, and again at later ones while none is found.
    if (!hub_) hub_ = controlHub::Find();
    if (controlHub* record = hub_.get()) record->Press(action, held);
}
