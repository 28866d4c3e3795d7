#pragma once
// On the ragdoll: the thrown rider wears the outfit of the bike being ridden (the riding rider
// and its victory pose carry it too, so the three look alike). The outfit is mainSkin and
// every other part of the figure drawn as it is (the same material and colour in the
// template).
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

private:
    std::vector<engine::Ref<engine::MeshRenderer>> suit_;  // found at the first enabling
};
