#pragma once
// The menu scene's controller. The ride reads the level and bike of the next ride from here;
// these values outlive scene loads.
#include "engine/core/Component.h"

class MainMenu : public engine::Behaviour {
public:
    static int CurrentLevel;  // level (from 1) that the next ride plays
    static int CurrentBike;   // bike index (from 0) of the next ride
    static bool isLaunch;     // set by every level start; nothing reads it
};
