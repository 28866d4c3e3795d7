#include "ride/rider/RagdollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "flow/Run.h"

void RagdollView::OnEnable() {
    if (!mainSkin) return;
    if (suit_.empty()) {
        const engine::MeshRenderer& skin = *mainSkin;
        for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r == &skin || (r->material == skin.material && r->color == skin.color))
                suit_.emplace_back(r);
    }
    const int bike = flow::nextRun.bike;
    if (bike < 0 || bike >= static_cast<int>(check.size())) {
        engine::Log::Warning("RagdollView: no outfit for bike " + std::to_string(bike));
        return;
    }
    auto outfit = engine::Material::Shared(check[static_cast<std::size_t>(bike)]);
    for (const auto& part : suit_)
        if (part) part->SetSharedMaterial(outfit);
}
