#pragma once
// A level's own spawn point: when the level is instantiated (before the session places the
// bike) the session's spawn point becomes `pos`, position and rotation.
#include "engine/core/Component.h"

class FirstPosInlevel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pos;  // the spawn point object

    void OnEnable() override;

    template <typename F> static void Reflect(F& f) { f("pos", &FirstPosInlevel::pos); }
};
