/*
 * Turns a star rating into a stored flag and, for five stars, a queued review request. Rate5 goes
 * through Submit, which hands RequestReview to the dispatcher, so the rest of Rate5 does not wait
 * for the review's outcome. The coroutine waits frame by frame for the request and then the
 * launch, and its callback picks the store page on failure.
 */
#include "menus/popups/RatesUsView.h"

#include <utility>

#include "ads/AdsManager.h"
#include "data/PrefKeys.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "flow/RideOutcome.h"
#include "services/FirebaseManager.h"
#include "ui/MainThreadDispatcher.h"

const std::string& RatesUsView::androidAppId() { return engine::Application::identifier(); }

void RatesUsView::OnEnable() {
    engine::GameObject* results = flow::ride.resultsScreen.get();
    if (results && results->activeSelf()) Base::Ads::AdsManager::HideMrec();
}

void RatesUsView::Hide() { gameObject()->SetActive(false); }

void RatesUsView::Rate14() {
    Base::FirebaseManager::LogEvent("RatesUs1");
    engine::Preferences::SetInt(PrefKeys::Rates, 1);
    Hide();
}

void RatesUsView::Rate5() {
    Base::FirebaseManager::LogEvent("RatesUs5");
    Submit();
    engine::Preferences::SetInt(PrefKeys::Rates, 1);
    Hide();
}

void RatesUsView::Submit() {
    // The popup may be gone when the review ends, so the Ref is tested before Hide; the store
    // fallback uses only static calls and works without it.
    engine::Ref<RatesUsView> self = this;
    // Run by the queue: hiding the popup must not end the review.
    MainThreadDispatcher::Enqueue(RequestReview([self](bool ok) {
        if (!ok)
            engine::Application::OpenURL(sdk::ReviewSettings::Load().storePagePrefix + androidAppId());
        if (RatesUsView* view = self.get()) view->Hide();
    }));
    engine::Preferences::SetInt(PrefKeys::Rates, 1);
}

// Both parameters are taken by value because the coroutine suspends and must keep them after the
// caller's own copies are gone.
engine::Routine RatesUsView::RequestReview(std::function<void(bool)> onDone, sdk::ReviewSettings settings) {
    co_await engine::NextFrame{};
    sdk::ReviewManager manager(std::move(settings));
    auto request = manager.RequestReviewFlow();
    while (!request->isDone) co_await engine::NextFrame{};
    // The launch dereferences reviewInfo, so a request that ends without an error but also without
    // info counts as failed too.
    if (request->error != sdk::ReviewErrorCode::NoError || !manager.reviewInfo()) {
        engine::Log::Error("Handle error when loading review prompt");
        if (onDone) onDone(false);
        co_return;
    }
    auto launch = manager.LaunchReviewFlow(*manager.reviewInfo());
    while (!launch->isDone) co_await engine::NextFrame{};
    if (onDone) onDone(launch->success);
    engine::Log::Info("LaunchReviewFlow: " + std::string(engine::Log::Bool(launch->success)) + " " +
                      engine::Log::Bool(launch->isDone) + " " + sdk::ReviewErrorCodeName(request->error));
}
