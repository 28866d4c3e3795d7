/*
 * Runs the start-up step that asks for tracking permission where the platform has such a question,
 * then starts the attribution SDK between two pauses. Awake registers the component in a static
 * pointer and OnDestroy clears it. The static routine reaches the attribution helper through that
 * pointer, so it can be awaited without an object in hand and still finishes when none is
 * registered.
 */
#include "startup/ATTHelper.h"

#include <atomic>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "sdk/TrackingAuthorization.h"
#include "services/AppsFlyerHelper.h"

ATTHelper* ATTHelper::instance = nullptr;

namespace {
constexpr const char* kAttTag = "ATTHelper ";
}

AppsFlyerHelper* ATTHelper::GetAppsFlyerHelper() {
    return instance ? instance->appsFlyerHelper.get() : nullptr;
}

bool ATTHelper::AsksForTracking() {
    return engine::PlatformInfo::current() == engine::Platform::iOS;
}

engine::Routine ATTHelper::DOCheckATT() {
    co_await engine::WaitForSeconds{kStepPause};
    using sdk::TrackingAuthorization;
    using sdk::TrackingAuthorizationStatus;
    if (AsksForTracking() && TrackingAuthorization::GetTrackingAuthorizationStatus() ==
                                 TrackingAuthorizationStatus::NotDetermined) {
        // The flag is shared with the callback because the wait below can time out first: a late
        // answer then still writes to live memory.
        auto answered = std::make_shared<std::atomic<bool>>(false);
        TrackingAuthorization::RequestTrackingAuthorization(
            [answered](TrackingAuthorizationStatus) { answered->store(true); });
        // The wait has an upper bound so an unanswered prompt cannot hold the start-up: asked at
        // 12 s, it gives up at 72 s.
        const double until = engine::Time::realtimeSinceStartup() + kAuthorizationTimeout;
        while (!*answered && engine::Time::realtimeSinceStartup() < until)
            co_await engine::NextFrame{};
        engine::Log::Info(std::string(kAttTag) + "tracking " +
                          sdk::TrackingAuthorizationStatusName(
                              TrackingAuthorization::GetTrackingAuthorizationStatus()));
    }
    // Without its objects the step still takes its time, so the start-up goes on as usual.
    if (AppsFlyerHelper* helper = GetAppsFlyerHelper())
        helper->StartSDK();
    else
        engine::Log::Error(std::string(kAttTag) + (instance ? "AppsFlyerHelper NULL" : "NULL") +
                           ": the attribution is not started");
    co_await engine::WaitForSeconds{kStepPause};
}

void ATTHelper::Awake() {
    instance = this;
    if (!appsFlyerHelper) appsFlyerHelper = gameObject()->GetComponent<AppsFlyerHelper>();
}

void ATTHelper::OnDestroy() {
    // The comparison keeps a newer instance registered when an older one is destroyed after it.
    if (instance == this) instance = nullptr;
}
