#pragma once
// The version label ("VERSION 1.0.0 [1]": the app's version and the data manager's build
// number). Each tap counts toward switching the debug mode on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class VersionInfo : public engine::Behaviour {
public:
    engine::Ref<engine::Text> version;   // the label; this object's when not set
    engine::Ref<engine::Button> button;  // the tap target; this object's when not set

    template <typename F>
    static void Reflect(F& f) {
        f("version", &VersionInfo::version);
        f("button", &VersionInfo::button);
    }

    // Sets the label (while it exists).
    void SetText(const std::string& text);
    static std::string Label();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Tap();
    engine::EventToken loadedToken_ = 0;
    bool subscribed_ = false;
};
