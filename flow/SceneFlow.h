#pragma once
// The order of the build's scenes as the menus and the ride move between them, the marks the
// menu's intro leaves for the rest of the run, and the requests a view makes of the scene it
// is shown in without knowing that scene's controller (the ride's complete screen asks for the
// next level from the menus' offer view; the menu's intro animation opens the daily reward).
#include "engine/core/Event.h"

namespace flow {

// The build: "Splash" (0), "MainMenu" (1), "GameManager" (2), "LoadScene" (3). The splash
// loads LoadScene, which opens the menu once the splash lets it.
namespace scenes {
inline constexpr int kSplash = 0;  // "Splash"
inline constexpr int kMenu = 1;    // "MainMenu"
// The game scene follows the scene that starts it (the menu) in the build.
inline constexpr int GameAfter(int buildIndex) { return buildIndex + 1; }
inline constexpr int kGame = GameAfter(kMenu);
inline constexpr int kLoad = 3;  // "LoadScene", after the game scene
}  // namespace scenes

// MainMenu::isLaunch and MainMenu::weeklyReward are their faces.
struct MenuMarks {
    bool isLaunch = true;       // set by every level start and the "launch" hook; nothing reads it
    bool weeklyReward = false;  // the menu's intro has opened the daily reward in this run
};

extern MenuMarks menuMarks;

struct Requests {
    // On to the next level, as the session's "Next" button (the session listens while enabled).
    static engine::Event<>& NextLevel();
    // The menu's intro has opened the daily reward (the menu listens while it exists).
    static engine::Event<>& OpenDailyReward();
};

}  // namespace flow
