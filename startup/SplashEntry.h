#pragma once
// How a run enters the game. The splash flags start raised, so the menu and the scene loader
// wait for a splash; a run that opens anywhere else (a direct ride, another scene, the tools'
// rides and pictures, a test's fixture) lowers them here, once, before its first scene.
#include <string_view>

namespace startup {

// The build's first scene, the branded splash.
inline constexpr std::string_view kSplashScene = "Splash";

void OpenWithoutSplash();
// Lowers the flags unless the scene opened is the splash itself.
void Opening(std::string_view sceneName);

}  // namespace startup
