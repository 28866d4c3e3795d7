#include "menus/MainMenu.h"

int MainMenu::CurrentLevel = 0;
int MainMenu::CurrentBike = 0;
bool MainMenu::isLaunch = true;
MainMenu* MainMenu::Instance = nullptr;
