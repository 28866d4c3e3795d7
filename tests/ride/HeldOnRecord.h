#pragma once
// What the rider holds on the scene's control record, where every input source presses it.
#include <gtest/gtest.h>

#include "ride/controls/controlHub.h"

inline HeldControls& Held() {
    if (controlHub* record = controlHub::Find()) return record->held;
    ADD_FAILURE() << "the scene has no control record on GameScenario";
    static HeldControls none;
    return none;
}
