#pragma once
// The ride the game scene starts next: the menus choose it (or the ride's "Next" moves it on),
// the session reads it when the game scene loads. MainMenu::CurrentLevel and
// MainMenu::CurrentBike are its faces.
namespace flow {

struct Run {
    int level = 0;  // from 1
    int bike = 0;   // bike index, from 0
    // The bike is only lent for this ride (a video trial): the player does not own it.
    bool OnTrialBike() const;
};

extern Run nextRun;

}  // namespace flow
