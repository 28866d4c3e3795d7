#pragma once
// Starts the services from LoadScene when the run did not open at a splash (a developer opening
// LoadScene by name): the persistent objects from
// their templates ("DataManager", "FirebaseManager", "Attribution": the attribution with the tracking step,
// "DebugMode", "UMP", "AdsManager"), then the splash's steps in order: the save file's load, the
// tracking step (0.1 s, the attribution start, 0.1 s), the remote defaults with analytics, the
// remote fetch. AdsSplashController::IsShowing holds the menu and the scene loader while it runs;
// the privacy consent follows, with the menu already let through, and then the ads manager's start.
// After a splash it does nothing: the splash scene holds those objects and ran those steps.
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
    static engine::Routine ConsentThenAds();
    bool holding_ = false;
};
