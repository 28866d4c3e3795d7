/*
 * Toggles the policy panel and opens the policy page, whose address is read from the settings on
 * each request.
 */
#include "menus/popups/PolicyViewScripts.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

void PolicyViewScripts::PoilicyOpen(bool isPolicy) {
    if (policy) policy->SetActive(isPolicy);
}

std::string PolicyViewScripts::PolicyUrl() {
    auto json = engine::Resources::LoadJson("settings/policy");
    // The order matters: each test makes the next one valid, and the text is read only once its
    // type is known.
    if (json && json->is_object() && json->contains("url") && (*json)["url"].is_string())
        return (*json)["url"].get<std::string>();
    engine::Log::Error("PolicyView: assets/settings/policy.json has no \"url\" text");
    return {};
}

void PolicyViewScripts::UlrPolicy() {
    const std::string url = PolicyUrl();
    // An empty address, whether from a failed read or an empty setting, opens nothing.
    if (!url.empty()) engine::Application::OpenURL(url);
}
