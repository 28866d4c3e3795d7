#pragma once
// An on/off switch: a click flips it (within a group, turns it on and the others off) and
// shows or hides its check graphic.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <typename F>
    static void Reflect(F& f) {
        ReflectSelectable<Toggle>(f);
        f("isOn", &Toggle::isOn_);
        f("graphic", &Toggle::graphic);
        f("group", &Toggle::group);
        f("onValueChanged", &Toggle::onValueChanged);
    }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;  // whether the last toggle that is on may be turned off

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    template <typename F>
    static void Reflect(F& f) {
        f("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
