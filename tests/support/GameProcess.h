#pragma once
// The process-wide state the game keeps between runs of its scenes (the session's statics, the
// run to start, the splash flag, the data and services singletons, caches and reports), put
// back as a fresh program has it, so one test's game leaves nothing to the next.
#include "ads/vocabulary/AdsSettings.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "data/Progress.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/render/RenderQuality.h"
#include "menus/daily/LastClaim.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplashController.h"

namespace testsupport {

inline void ResetGameProcess() {
    GameManager::ResetStatics();
    GameConfiguration::ResetToLaunchValues();
    MainMenu::CurrentLevel = 0;
    MainMenu::CurrentBike = 0;
    MainMenu::toLevelSelection = false;
    AdsSplashController::IsShowing = false;
    engine::AudioListener::SetPause(false);
    engine::Application::ResetQuit();
    engine::RenderQuality::SetLevel(engine::RenderQualityLevel::Standard);
    data::Progress::ForgetBadValueReports();
    LastClaim::ResetReports();
    DataManager::ResetStatics();
    Base::FirebaseManager::ResetStatics();
    DebugMode::ResetStatics();
    Base::Ads::AdsSettings::ResetCache();
}

}  // namespace testsupport
