/*
 * Counts level sessions in the preference store, with no cached copy.
 */
#include "data/GlobalValues.h"

#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"

float GlobalValues::timeOutLoadOpenApp = 5.0f;

int GlobalValues::GetSessionPlay() { return engine::Preferences::GetInt(PrefKeys::SessionPlay, 0); }

void GlobalValues::IncreaseSessionPlay() {
    engine::Preferences::SetInt(PrefKeys::SessionPlay, GetSessionPlay() + 1);
}

// Nine earlier sessions still pass; ten do not.
bool GlobalValues::IsInSessionPlayTracking() { return GetSessionPlay() < 10; }
