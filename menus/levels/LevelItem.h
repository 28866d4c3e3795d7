#pragma once
// One numbered button of the level list: its number, stars, background by state and a
// highlight frame. Only played and current levels take clicks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "menus/levels/LevelState.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LevelItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;
    std::vector<engine::Ref<engine::GameObject>> stars;  // shown from index 0 upward
    // Sprite names: 0 current, 1 locked, 2 played.
    std::vector<std::string> backgrounds;
    engine::Ref<engine::Image> levelBG;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> selecttingBorder;
    int levelIndex = 1;  // the level number, from 1
    LevelState levelState = LevelState::None;

    void Init();
    // Starts this level through the menu (the menu refuses a locked one).
    void Play();
    void ItemSelected();
    void ActiveSelectingBorder(bool isSelected);

    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("levelTxt", &LevelItem::levelText);
        f("stars", &LevelItem::stars);
        f("backgrounds", &LevelItem::backgrounds);
        f("levelBG", &LevelItem::levelBG);
        f("btn", &LevelItem::btn);
        f("selecttingBorder", &LevelItem::selecttingBorder);
        f("levelIndex", &LevelItem::levelIndex);
    }

private:
    engine::EventToken clickToken_ = 0;
};
