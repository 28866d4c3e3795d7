#include "services/DebugMode.h"

#include "data/DataManager.h"
#include "data/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

DebugMode* DebugMode::instance = nullptr;
int DebugMode::isOn = -1;
engine::Event<bool> DebugMode::OnChanged;

int DebugMode::Count() { return instance ? instance->count : 0; }

void DebugMode::SetCount(int value) {
    if (!instance) return;
    instance->count = value;
    if (value > 9) SetIsOn(true);
}

bool DebugMode::IsOn() {
    if (isOn == -1) isOn = engine::Preferences::GetInt(PrefKeys::DebugModeIsOn, 0);
    return isOn == 1;
}

void DebugMode::SetIsOn(bool on) {
    if (!on && instance) instance->count = 0;
    isOn = on ? 1 : 0;
    engine::Preferences::SetInt(PrefKeys::DebugModeIsOn, isOn);
    engine::Preferences::Save();
    engine::Log::Info(std::string("Debug mode is ") + (on ? "ON" : "OFF"));
    OnChanged(isOn == 1);
}

bool DebugMode::IsAutoPlay() {
    return instance && instance->autoPlayToggle && instance->autoPlayToggle->isOn();
}

bool DebugMode::IsSlowMotion() {
    return instance && instance->slowMotionToggle && instance->slowMotionToggle->isOn();
}

void DebugMode::ShowHideButtons(const std::string& buttonName, bool active) {
    if (!instance) return;
    engine::Transform* root = instance->transform();
    if (root->childCount() == 0) {
        engine::Log::Warning("DebugMode: the panel has no first child to show or hide");
        return;
    }
    engine::Transform* panel = root->GetChild(0);
    if (auto* image = panel->gameObject()->GetComponent<engine::Image>()) {
        engine::Color c = image->color;
        c.a = active ? 0.1f : 0.0f;
        image->color = c;
    }
    for (engine::Transform* child : panel->children())
        if (child->gameObject()->name != buttonName) child->gameObject()->SetActive(active);
}

void DebugMode::ResetStatics() {
    isOn = -1;
    OnChanged.Clear();
}

void DebugMode::Awake() { engine::ClaimSingleton(instance, this); }

void DebugMode::Start() {
    if (instance != this) return;
    OnChanged(IsOn());
    engine::Ref<DebugMode> self(this);
    if (slowMotionToggle)
        slowMotionToggle->onValueChanged.AddListener([self](bool on) {
            if (self) engine::Time::SetTimeScale(on ? self->slowMotion : 1.0f);
        });
    if (showHideToggle)
        showHideToggle->onValueChanged.AddListener([self](bool on) {
            if (self && self->showHideToggle)
                ShowHideButtons(self->showHideToggle->gameObject()->name, on);
        });
    if (Nitro99)
        Nitro99->onClick.AddListener([self] {
            if (self) self->AddNitro();
        });
}

void DebugMode::AddNitro() {
    UserData* user = DataManager::UserData();
    if (!user) {
        engine::Log::Error(
            "DebugMode: Nitro99 has no profile to add nitro to (the data manager has not loaded)");
        return;
    }
    user->nitro += 99;
    engine::Log::Info("DebugMode: nitro " + std::to_string(user->nitro));
}

void DebugMode::OnDestroy() { engine::ReleaseSingleton(instance, this); }
