/*
 * Plays the review service from settings: Load reads them, RequestReviewFlow issues a token, and
 * LaunchReviewFlow accepts just that token. Both calls fill in the outcome at once but announce it
 * through CompleteLater, so callers must wait for completed or isDone.
 */
#include "sdk/ReviewManager.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sdk {
namespace {

// The lambda shares ownership, so the operation survives until its event has fired even if the
// caller drops it. Queueing leaves the caller time to subscribe, and isDone is set first so that
// listeners see a finished operation.
void CompleteLater(std::shared_ptr<ReviewOperation> op) {
    engine::Engine::Current().mainThreadQueue().Enqueue([op] {
        op->isDone = true;
        op->completed.Invoke(*op);
    });
}

// Clears ok on failure but does not set it on success, so the caller must start it as true. The
// flag tells the valid name "Unknown" from an unrecognised one.
ReviewErrorCode ParseCode(const std::string& name, bool& ok) {
    for (auto code : {ReviewErrorCode::NoError, ReviewErrorCode::StoreNotFound, ReviewErrorCode::NoReviewInfo,
                      ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::Unknown})
        if (name == ReviewErrorCodeName(code)) return code;
    ok = false;
    return ReviewErrorCode::Unknown;
}

}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
        case ReviewErrorCode::NoReviewInfo: return "NoReviewInfo";
        case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case ReviewErrorCode::Unknown: return "Unknown";
    }
    return "Unknown";
}

ReviewSettings ReviewSettings::Load() {
    ReviewSettings s;
    if (!std::filesystem::exists(engine::Resources::root() + "/settings/review.json")) return s;
    auto json = engine::Resources::LoadJson("settings/review");
    if (!json || !json->is_object()) return s;
    try {
        s.available = json->value("available", s.available);
        s.launchSucceeds = json->value("launchSucceeds", s.launchSucceeds);
        s.storePagePrefix = json->value("storePagePrefix", s.storePagePrefix);
        if (json->contains("unavailableError")) {
            bool ok = true;
            // An unrecognised name leaves the error as Unknown, not the default StoreNotFound; the
            // other settings read so far are kept.
            s.unavailableError = ParseCode((*json)["unavailableError"].get<std::string>(), ok);
            if (!ok) engine::Log::Error("Review: settings/review.json names an unknown error code");
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Review: settings/review.json has a bad value: ") + e.what());
        // A value of the wrong type discards those already read too, so the result is not a
        // mixture.
        return ReviewSettings{};
    }
    return s;
}

ReviewManager::ReviewManager(ReviewSettings settings) : settings_(std::move(settings)) {}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    if (settings_.available) {
        // Shared by all managers, so tokens do not repeat between them; starting at 1 keeps 0 free
        // to mean no information.
        static int nextToken = 1;
        info_.token = nextToken++;
    } else {
        info_.token = 0;
        op->error = settings_.unavailableError;
    }
    CompleteLater(op);
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto op = std::make_shared<ReviewOperation>();
    // A newer request replaces the token: after requests giving 1 and then 2, launching with 1
    // ends in NoReviewInfo.
    if (!settings_.available || info.token == 0 || info.token != info_.token) {
        op->error = ReviewErrorCode::NoReviewInfo;
        op->success = false;
    } else {
        op->success = settings_.launchSucceeds;
    }
    CompleteLater(op);
    return op;
}

}  // namespace sdk
