/*
 * Draws one level's button from the saved progress and starts that level on a click. Init derives
 * the state first, since the background, the stars and the click listener all depend on it; a
 * click then runs through ItemSelected and Play to the menu's LoadLevel, which checks the unlock
 * again.
 */
#include "menus/levels/LevelItem.h"

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "data/Progress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/home/MainMenu.h"

void LevelItem::Init() {
    if (levelText) levelText->SetText(std::to_string(levelIndex));
    levelState = LevelStateFor(levelIndex, GameConfiguration::levelHightest());
    if (levelState == LevelState::Current) ActiveSelectingBorder(true);

    // An index into backgrounds; a state without a sprite, or a list too short for it, leaves the
    // image as it is.
    int sprite = -1;
    if (levelState == LevelState::Current) sprite = 0;
    if (levelState == LevelState::Locked) sprite = 1;
    if (levelState == LevelState::Played) sprite = 2;
    if (levelBG && sprite >= 0 && sprite < static_cast<int>(backgrounds.size()))
        levelBG->SetSprite(backgrounds[static_cast<std::size_t>(sprite)]);

    const int earned =
        levelState == LevelState::Played ? data::Progress::Stars(levelIndex) : 0;
    // With 2 stars earned, objects 0 and 1 show and the rest are hidden; unplayed levels show
    // none.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < earned);

    if (!btn) return;
    // One listener per enabling, however often Init runs.
    if (clickToken_) btn->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    if (levelState == LevelState::Played || levelState == LevelState::Current) {
        engine::Ref<LevelItem> self(this);
        clickToken_ = btn->onClick.AddListener([self] {
            if (self) self->ItemSelected();
        });
    }
}

void LevelItem::ItemSelected() {
    if (levelState == LevelState::Locked) return;
    MainMenu::CurrentLevel = levelIndex;
    Play();
}

void LevelItem::Play() {
    // Before the records are loaded the configuration's defaults hold.
    const GameConfig* config = DataManager::GameConfig();
    // The ad's answer is ignored, and loading follows at once.
    if (config ? config->adInterOnStart : GameConfig{}.adInterOnStart)
        Base::Ads::AdsManager::ShowInterstitial([](Base::Ads::AdEvent, Base::Ads::AdType) {},
                                                ads::placement::kStartLevel, ads::item::kDefault, false);
    if (MainMenu::Instance) MainMenu::Instance->LoadLevel(levelIndex);
}

void LevelItem::ActiveSelectingBorder(bool isSelected) {
    if (selecttingBorder) selecttingBorder->SetActive(isSelected);
}

void LevelItem::OnDisable() {
    // Drops every code-added listener on the button, so the token is zeroed to keep Init from
    // removing one that no longer exists.
    if (btn) btn->onClick.RemoveAllListeners();
    clickToken_ = 0;
}
