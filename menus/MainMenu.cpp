#include "menus/MainMenu.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "data/GameConfiguration.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "ride/GameManager.h"

int MainMenu::CurrentLevel = 0;
int MainMenu::CurrentBike = 0;
bool MainMenu::isLaunch = true;
bool MainMenu::weeklyReward = false;
engine::Ref<MainMenu> MainMenu::Instance;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void MainMenu::Awake() { Instance = this; }

void MainMenu::LoadLevel(int levelNum) {
    Base::Ads::AdsManager::HideMrec();
    if (GameConfiguration::levelHightest() + 1 < levelNum) return;  // locked
    CurrentLevel = levelNum;
    Show(mainMenuEnviornment, false);
    Show(garragePanel, false);
    Show(LoadingPanel, true);
    Show(LevelSelectionPanel, false);
    GameManager::star = 3;
    if (buttonsounds) buttonsounds->Play();
    if (mainmenumusic) mainmenumusic->Stop();
    CurrentLevel = std::min(levelNum, GameConfiguration::maxLevel);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    engine::SceneManager::LoadScene(active ? active->buildIndex() + 1 : 2);
}

void MainMenu::buttonsargs(const std::string& btnName) {
    if (btnName == "select") {
        Show(LevelSelectionPanel, true);
        Show(garragePanel, false);
        Show(mainMenuEnviornment, false);
        if (buttonsounds) buttonsounds->Play();
    }
}

void MainMenu::OnBikeChanged() {
    for (std::size_t i = 0; i < bikemodels.size(); ++i) Show(bikemodels[i], static_cast<int>(i) == CurrentBike);
}

void MainMenu::CloseDailyReward() { Show(weeklyRewardPanel, false); }
