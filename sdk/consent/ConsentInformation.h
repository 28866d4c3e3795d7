#pragma once
// Stand-in for the ad SDK's consent information: the consent status kept on the device, the
// update that refreshes it (answering on the worker thread or the main thread, after the
// settings' delay, with their error, or never) and the reset of what is kept.
//
// In a consent region an update leaves the status Required until the player answers the form
// (Obtained afterwards, at every later launch too); outside one it is NotRequired. Ads may be
// requested when the status is NotRequired or Obtained. With no network the update fails.
// A test device (its hashed id among the request's test ids, logged at the first update)
// may choose its region through the debug geography; other devices ignore it.
#include "sdk/consent/ConsentTypes.h"

namespace sdk {

class ConsentInformation {
public:
    static void Update(const ConsentRequestParameters& parameters, ConsentCallback callback);
    // Any thread.
    static sdk::ConsentStatus ConsentStatus();
    static bool CanRequestAds();
    static sdk::PrivacyOptionsRequirementStatus PrivacyOptionsRequirementStatus();
    // Forgets the stored consent: the status is Unknown until the next update.
    static void Reset();
};

}  // namespace sdk
