/*
 * Clears both splash screens' showing flags unless the opening scene's name matches the splash's
 * exactly, case included.
 */
#include "startup/SplashEntry.h"

#include "startup/AdsSplash.h"
#include "startup/AdsSplashController.h"

namespace startup {

void OpenWithoutSplash() {
    AdsSplashController::IsShowing = false;
    AdsSplash::IsShowing = false;
}

void Opening(std::string_view sceneName) {
    if (sceneName != kSplashScene) OpenWithoutSplash();
}

}  // namespace startup
