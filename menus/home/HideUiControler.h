#pragma once
// P toggles the menu's interface off and on (for clean shots of the scenery): the images take
// the hide or show colour and the objects are deactivated or activated.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

class HideUiControler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> image;
    std::vector<engine::Ref<engine::GameObject>> obj;
    engine::Color colorHide{1, 1, 1, 0};
    engine::Color colorShow{1, 1, 1, 1};
    bool hide = true;  // the next toggle hides

    template <typename F> static void Reflect(F& f) {
        f("image", &HideUiControler::image);
        f("obj", &HideUiControler::obj);
        f("colorHide", &HideUiControler::colorHide);
        f("colorShow", &HideUiControler::colorShow);
    }

    void Start() override { hide = true; }
    void Update() override;
    void HideUIView();
};
