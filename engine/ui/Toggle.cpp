/*
 * Keeps a toggle's state, its check graphic and its group in step. Changes made through the
 * setters or a click go through Set(), which applies the group's rule, stores the state, turns the
 * others off, updates the graphic and then calls the listeners. Toggles are in their group's list
 * only while enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    // Reflection writes isOn_ directly, bypassing Set(), so the graphic has to be matched to it
    // here.
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group) group->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (group) group->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && group && group->isActiveAndEnabled() && !group->allowSwitchOff) {
        // The last toggle on in a group stays on.
        auto active = group->ActiveToggles();
        if (active.size() == 1 && active[0] == this) return;
    }
    isOn_ = on;
    if (on && group && group->isActiveAndEnabled()) group->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get())
        g->CrossFadeColor(isOn_ ? Color::white() : Color::clear(), 0, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& r) { return r.get() == t; }))
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t != on && t->isOn_) {
            // Written directly because Set() could refuse to turn a toggle off. The others'
            // listeners therefore hear false before the newly lit toggle's own listeners hear
            // true.
            t->isOn_ = false;
            t->ShowGraphic();
            t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Without this, Set() would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

}  // namespace engine
