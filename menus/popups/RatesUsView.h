#pragma once
// The rating popup: 5 stars starts the platform's in-app review, falling back to the store
// page when the review cannot run; 1 to 4 stars just close it. Any rating sets "Rates" to 1,
// so the level-complete screen stops offering the popup.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/ReviewManager.h"

class RatesUsView : public engine::Behaviour {
public:
    std::string iphoneAppId = "123456789";  // not used on this platform

    template <typename F> static void Reflect(F& f) { f("iphoneAppId", &RatesUsView::iphoneAppId); }

    // The app's package identifier.
    static const std::string& androidAppId();

    void OnEnable() override;  // the popup is shown

    void Rate14();  // 1 to 4 stars
    void Rate5();
    void Submit();
    // Requests and launches the review flow; onDone(true) when the flow ran.
    static engine::Routine RequestReview(std::function<void(bool)> onDone,
                                         sdk::ReviewSettings settings = sdk::ReviewSettings::Load());

private:
    void Hide();
};
