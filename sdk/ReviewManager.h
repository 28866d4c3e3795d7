#pragma once
// Stand-in for the platform's in-app review service. Requests and launches answer
// asynchronously (on a later frame, through the main-thread queue, as the real service's
// callbacks would) with the outcome its settings say. By default the service is not
// available on this platform, so callers fall back to the store page.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace sdk {

enum class ReviewErrorCode { NoError, StoreNotFound, NoReviewInfo, ServiceUnavailable, Unknown };
const char* ReviewErrorCodeName(ReviewErrorCode code);

struct ReviewSettings {
    bool available = false;                                 // whether the review flow can run
    ReviewErrorCode unavailableError = ReviewErrorCode::StoreNotFound;
    bool launchSucceeds = true;                             // what a launched flow reports
    std::string storePagePrefix = "market://details?id=";   // the store page is prefix + package id

    // assets/settings/review.json when present; defaults otherwise (a bad file logs an error).
    static ReviewSettings Load();
};

// One asynchronous step: done later, with an error code and, for requests, review information.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    bool success = false;  // for launches
    engine::Event<ReviewOperation&> completed;
};

struct ReviewInfo {
    int token = 0;
};

class ReviewManager {
public:
    explicit ReviewManager(ReviewSettings settings = ReviewSettings::Load());
    // Completes on a later frame with error NoError and review information, or with the
    // configured error when the service is unavailable.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    const ReviewInfo* reviewInfo() const { return info_.token ? &info_ : nullptr; }
    // Launches a flow for information from a successful request; completes on a later frame.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
    const ReviewSettings& settings() const { return settings_; }

private:
    ReviewSettings settings_;
    ReviewInfo info_;
};

}  // namespace sdk
