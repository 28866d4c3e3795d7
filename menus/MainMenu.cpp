#include "menus/MainMenu.h"

int MainMenu::CurrentLevel = 0;
int MainMenu::CurrentBike = 0;
bool MainMenu::isLaunch = true;
bool MainMenu::weeklyReward = false;
engine::Ref<MainMenu> MainMenu::Instance;

void MainMenu::Awake() { Instance = this; }
