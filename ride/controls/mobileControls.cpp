/*
 * Follows one finger at a time and turns its position into stick vectors for the control record.
 * Update claims a touch that begins inside either stick area and tracks it by id; its start and
 * moves go through OnDrag, which picks the stick by screen half, and its end goes to OnPointerUp,
 * which centres both knobs and resets the record's axes. Start has to find the record and the
 * knobs first; without a record the knobs still move.
 */
#include "ride/controls/mobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ride/controls/controlHub.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

engine::GameObject* FirstChild(const engine::Ref<engine::GameObject>& parent) {
    if (!parent || parent->transform()->childCount() == 0) return nullptr;
    return parent->transform()->GetChild(0)->gameObject();
}

// z is the width and w the height. The right and top edges are outside, so an area without size
// contains no point.
bool Inside(Vector4 area, Vector2 p) {
    return p.x >= area.x && p.y >= area.y && p.x < area.x + area.z && p.y < area.y + area.w;
}

}  // namespace

void mobileControls::Start() {
    joystickImg = FirstChild(bgImgJoyRight);
    joystickImgLeft = FirstChild(bgImgJoyLeft);
    ctrlHub = engine::GameObject::Find("GameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
}

// False only for an area without width or height: a pointer beyond the edges still gives a vector,
// cut to unit length, so a drag may leave the stick. With area (800, 0, 200, 200), pointer (950,
// 150) gives px -0.25 and py 0.75, hence (0.5, 0, 0.5).
bool mobileControls::StickVector(Vector4 area, Vector2 pointer, Vector3& out) {
    if (area.z <= 0 || area.w <= 0) return false;
    // Local point from the bottom-right pivot, as a fraction of the size.
    float px = (pointer.x - (area.x + area.z)) / area.z;
    float py = (pointer.y - area.y) / area.w;
    out = {px * 2 + 1, 0, py * 2 - 1};
    if (out.magnitude() > 1.0f) out = out.normalized();
    return true;
}

// Scales the vector to half the area's size: x 0.5 on a 200 pixel wide stick moves the knob to 50.
// The knob's own z is kept.
void mobileControls::MoveKnob(engine::GameObject* knob, Vector4 area, Vector3 v) {
    if (!knob) return;
    Vector3 p = knob->transform()->localPosition();
    knob->transform()->SetLocalPosition({v.x * area.z / 2, v.z * area.w / 2, p.z});
}

void mobileControls::OnDrag(Vector2 pointer) {
    controlHub* record = outsideControls.get();
    int halfWidth = engine::Screen::width() / 2;
    Vector3 v;
    if (StickVector(rightStickArea, pointer, v) && pointer.x > static_cast<float>(halfWidth)) {
        inputVector = v;
        MoveKnob(joystickImg.get(), rightStickArea, v);
        if (record) record->Steer(v.z, v.x);
    }
    // StickVector does not bound the pointer, so the screen half and kLeftStickTop do; above that
    // row the left stick keeps its last vector.
    if (StickVector(leftStickArea, pointer, v) && pointer.x < static_cast<float>(halfWidth) &&
        pointer.y < kLeftStickTop) {
        inputVectorLeft = v;
        MoveKnob(joystickImgLeft.get(), leftStickArea, v);
        if (record) record->ShiftWeight(v.z, v.x);
    }
}

void mobileControls::OnPointerDown(Vector2 pointer, const std::string& objectUnderPointer) {
    controlHub* record = outsideControls.get();
    // Handled before the record check, so the knob follows the pointer even without a record.
    if (objectUnderPointer == "Stick") {
        OnDrag(pointer);
        return;
    }
    if (!record) return;
    if (objectUnderPointer == "Button_X") record->rearBrakeOn = true;
    else if (objectUnderPointer == "Button_R") record->restartBike = true;
    else if (objectUnderPointer == "Button_Rf") record->fullRestartBike = true;
    else if (objectUnderPointer == "Button_E") record->ESPMode = !record->ESPMode;
    else if (objectUnderPointer == "Button_rev") record->reverse = true;
}

void mobileControls::OnPointerUp() {
    inputVector = {};
    inputVectorLeft = {};
    MoveKnob(joystickImg.get(), rightStickArea, {});
    MoveKnob(joystickImgLeft.get(), leftStickArea, {});
    controlHub* record = outsideControls.get();
    if (record) record->LetGoOfStick();
}

void mobileControls::Update() {
    using engine::Input;
    using engine::TouchPhase;
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
        engine::Touch t = Input::GetTouch(i);
        // While a finger is active, other touches are ignored, and a touch that began outside both
        // areas is never picked up by sliding in.
        if (t.phase == TouchPhase::Began && activeFinger_ < 0 &&
            (Inside(rightStickArea, t.position) || Inside(leftStickArea, t.position))) {
            activeFinger_ = t.fingerId;
            OnPointerDown(t.position, "Stick");
        } else if (t.fingerId == activeFinger_) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                activeFinger_ = -1;
                OnPointerUp();
            } else if (t.phase == TouchPhase::Moved) {
                OnDrag(t.position);
            }
        }
    }
}
