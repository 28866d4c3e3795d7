#pragma once
// On the ragdoll: the thrown rider wears the outfit of the bike being ridden.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class RagdollView : public engine::Behaviour {
public:
    std::vector<std::string> check;           // outfit material names by bike index
    engine::Ref<engine::MeshRenderer> mainSkin;  // the outfit's renderer

    void OnEnable() override;

    template <typename F> static void Reflect(F& f) {
        f("check", &RagdollView::check);
        f("mainSkin", &RagdollView::mainSkin);
    }
};
