/*
 * Dresses the ragdoll each time it is enabled, by collecting the matching renderers once and
 * giving them the material named for the current bike.
 */
#include "ride/rider/RagdollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "flow/Run.h"

void RagdollView::Find(const engine::MeshRenderer& sample, Parts& into) {
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r == &sample || (r->material == sample.material && r->color == sample.color)) into.emplace_back(r);
}

void RagdollView::Wear(const Parts& parts, const std::vector<std::string>& names, int bike) {
    // The index is not checked here; OnEnable calls this only with a bike inside the list.
    auto material = engine::Material::Shared(names[static_cast<std::size_t>(bike)]);
    for (const auto& part : parts)
        if (part) part->SetSharedMaterial(material);
}

void RagdollView::OnEnable() {
    if (!mainSkin) return;
    if (suit_.empty()) {
        Find(*mainSkin, suit_);
        if (bootSkin) Find(*bootSkin, boots_);
    }
    const int bike = flow::nextRun.bike;
    if (bike < 0 || bike >= static_cast<int>(check.size())) {
        engine::Log::Warning("RagdollView: no outfit for bike " + std::to_string(bike));
        return;
    }
    Wear(suit_, check, bike);
    // A bike beyond the end of the boot list keeps the boots as they are.
    if (bike < static_cast<int>(bootsCheck.size())) Wear(boots_, bootsCheck, bike);
}
