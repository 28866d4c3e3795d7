/*
 * Defines the shared start-up flag, which begins clear.
 */
#include "startup/AdsSplashController.h"

bool AdsSplashController::IsShowing = false;
