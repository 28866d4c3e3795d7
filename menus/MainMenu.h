#pragma once
// The menu scene's controller. The ride reads the level and bike of the next ride from here;
// these values outlive scene loads.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MainMenu : public engine::Behaviour {
public:
    static int CurrentLevel;  // level (from 1) that the next ride plays
    static int CurrentBike;   // bike index (from 0) of the next ride
    static bool isLaunch;     // set by every level start; nothing reads it
    static MainMenu* Instance;  // the live menu, while the menu scene is loaded

    engine::Ref<engine::GameObject> garragePanel;  // the garage (home) panel

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
