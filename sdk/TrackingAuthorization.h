#pragma once
// Stand-in for the phone's app-tracking authorisation (settings/tracking.json): the status the
// device holds, and a request that answers (on the main thread, after a delay, or never) with
// what the player chose. Only a player on a phone that asks (an iOS one) ever meets it; once
// answered, the status stays for the run.
//
//   {"status": "NotDetermined", "answer": "Authorized", "delay": 0, "never": false}
// status and answer: NotDetermined, Restricted, Denied or Authorized.
#include <functional>

namespace sdk {

enum class TrackingAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
const char* TrackingAuthorizationStatusName(TrackingAuthorizationStatus status);

struct TrackingSettings {
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NotDetermined;
    TrackingAuthorizationStatus answer = TrackingAuthorizationStatus::Authorized;
    double delay = 0;  // (s, real time) from the request to the answer
    bool never = false;

    static TrackingSettings Load();
};

class TrackingAuthorization {
public:
    static TrackingAuthorizationStatus GetTrackingAuthorizationStatus();
    // Asks once: a status already determined answers at once with itself.
    static void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> done);
};

}  // namespace sdk
