#pragma once
// The start-up flow's published state. While it shows, the menu and the scene loader wait.
// The start-up scenes are not in this build yet, so nothing raises it and the build begins
// at "LoadScene" with it clear.
class AdsSplashController {
public:
    static bool IsShowing;  // true from the splash's start until its last step
};
