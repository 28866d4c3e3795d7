#pragma once
// The menu's rider model: idle while the garage (the bike shop) is closed, and in the pose
// number it is given while the garage is open.
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

class ViewPlayerAnimControler : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    int number = 1;

    template <typename F> static void Reflect(F& f) { f("number", &ViewPlayerAnimControler::number); }

    void Start() override;
    void Update() override;
};
