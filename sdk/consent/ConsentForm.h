#pragma once
// Stand-in for the ad SDK's consent forms, drawn over the game (template "SDK/ConsentForm"):
// the consent form, shown when the status is Required, and the privacy options form, through
// which a player changes the choice later. Both are answered by the player; the answer is kept
// (status Obtained, the choice with it) and the callback runs as the settings say (worker or
// main thread). The settings may make a form fail to load (its error), load late or never.
#include "sdk/consent/ConsentTypes.h"

namespace sdk {

class ConsentForm {
public:
    // Loads the form and shows it when consent is required; the callback runs once it is
    // dismissed (nothing), at once when it is not required (nothing), or with the load error.
    static void LoadAndShowConsentFormIfRequired(ConsentCallback callback);
    // Shows the privacy options form; an error when no privacy options are required.
    static void ShowPrivacyOptionsForm(ConsentCallback callback);
    // Whether a form is on screen now (main thread).
    static bool IsShowing();
};

}  // namespace sdk
