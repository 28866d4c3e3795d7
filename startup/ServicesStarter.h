#pragma once
// Starts the services from LoadScene until the splash flow does: the persistent objects from
// their templates ("DataManager", "FirebaseManager", "AppsFlyerHelper", "DebugMode",
// "AdsManager"), then the splash's steps in order: the save file's load, 0.1 s, the attribution
// start, 0.1 s, the remote defaults with analytics, the remote fetch, the ads manager's start. AdsSplashController::IsShowing holds the menu and
// the scene loader while it runs.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ServicesStarter : public engine::Behaviour {
public:
    static constexpr float kStepPause = 0.1f;  // (s) between the steps, as the splash waits

    // Makes each persistent service object that does not exist yet.
    static void MakeServices();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    bool holding_ = false;
};
