/*
 * Shows the version label and counts the taps on it. Awake finds the text and the button and
 * connects two sources: a click leads to Tap, which raises DebugMode's counter, and the data
 * manager's load event rewrites the label. Start writes the label without waiting for that event,
 * and OnDestroy ends the subscription.
 */
#include "services/VersionInfo.h"

#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/DebugMode.h"

std::string VersionInfo::Label() {
    return "VERSION " + engine::Application::version() + " [" +
           std::to_string(DataManager::BundleVersion()) + "]";
}

void VersionInfo::SetText(const std::string& text) {
    if (version) version->SetText(text);
}

void VersionInfo::Awake() {
    if (!version) version = GetComponent<engine::Text>();
    if (!button) button = GetComponent<engine::Button>();
    // Both lambdas hold this reference and test it before use, because the click listener is not
    // removed in OnDestroy and may outlive the component.
    engine::Ref<VersionInfo> self(this);
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->Tap();
        });
    else
        engine::Log::Warning("VersionInfo: '" + gameObject()->name +
                             "' has no button: taps are not counted");
    // The label contains the data manager's build number, so text written before the load may be
    // out of date.
    loadedToken_ = DataManager::OnLoaded.Subscribe([self] {
        if (self) self->SetText(Label());
    });
    subscribed_ = true;
}

void VersionInfo::Start() { SetText(Label()); }

void VersionInfo::OnDestroy() {
    // The flag keeps a component whose Awake never ran from unsubscribing with the initial token
    // 0.
    if (subscribed_) DataManager::OnLoaded.Unsubscribe(loadedToken_);
    subscribed_ = false;
}

void VersionInfo::Tap() {
    DebugMode::SetCount(DebugMode::Count() + 1);
    engine::Log::Info("VersionInfo " + std::to_string(DebugMode::Count()) + " click");
}
