#pragma once
// On the ragdoll: the thrown rider wears the outfit of the bike being ridden (the riding rider
// and its victory pose carry it too, so the three look alike). The outfit is mainSkin and
// every other part of the figure drawn as it is (the same material and colour in the
// template); the boots are bootSkin and the parts drawn as it is, in bootsCheck's material of
// the bike.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class RagdollView : public engine::Behaviour {
public:
    std::vector<std::string> check;           // outfit material names by bike index
    engine::Ref<engine::MeshRenderer> mainSkin;  // the outfit's renderer
    std::vector<std::string> bootsCheck;      // boot material names by bike index (none: as drawn)
    engine::Ref<engine::MeshRenderer> bootSkin;  // a boot's renderer

    void OnEnable() override;

    template <typename F> static void Reflect(F& f) {
        f("check", &RagdollView::check);
        f("mainSkin", &RagdollView::mainSkin);
        f("bootsCheck", &RagdollView::bootsCheck);
        f("bootSkin", &RagdollView::bootSkin);
    }

private:
    using Parts = std::vector<engine::Ref<engine::MeshRenderer>>;
    // The figure's renderers drawn as `sample` is, found at the first enabling.
    void Find(const engine::MeshRenderer& sample, Parts& into);
    static void Wear(const Parts& parts, const std::vector<std::string>& names, int bike);

    Parts suit_, boots_;
};
