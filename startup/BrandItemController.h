#pragma once
// One brand item of the rectangle screen: its picture shows selected or not, a tick marks the
// chosen one, and a press tells the splash controller.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class AdsSplashController;

class BrandItemController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> itemBG;
    std::string unselectSprite = "rounded:16";
    std::string selectedSprite = "rounded:16";
    engine::Ref<engine::GameObject> tickGO;
    engine::Ref<engine::Button> btn;
    engine::Ref<AdsSplashController> adsSplashController;

    template <typename F>
    static void Reflect(F& f) {
        f("itemBG", &BrandItemController::itemBG)("unselectSprite",
                                                  &BrandItemController::unselectSprite);
        f("selectedSprite", &BrandItemController::selectedSprite)("tickGO",
                                                                  &BrandItemController::tickGO);
        f("btn", &BrandItemController::btn)("adsSplashController",
                                            &BrandItemController::adsSplashController);
    }

    void SetSelected(bool isSelected);
    bool isSelected() const { return selected_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool selected_ = false;
    bool listening_ = false;
    engine::EventToken token_ = 0;
};
