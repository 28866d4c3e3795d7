#pragma once
// The privacy-policy panel and the policy page, whose address is a setting
// (assets/settings/policy.json, "url").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PolicyViewScripts : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> policy;  // the policy panel

    template <typename F> static void Reflect(F& f) { f("policy", &PolicyViewScripts::policy); }

    void PoilicyOpen(bool isPolicy);
    void UlrPolicy();
    // The policy page address from the settings; empty (with an error logged) when missing.
    static std::string PolicyUrl();
};
