/*
 * Swaps the ragdoll's shared material on each enabling, using the current bike as the index.
 */
#include "ride/RagdollView.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "menus/MainMenu.h"

void RagdollView::OnEnable() {
    if (!mainSkin) return;
    int bike = MainMenu::CurrentBike;
    // Also covers an empty list; the skin then keeps the material it has.
    if (bike < 0 || bike >= static_cast<int>(check.size())) {
        engine::Log::Warning("RagdollView: no outfit for bike " + std::to_string(bike));
        return;
    }
    mainSkin->SetSharedMaterial(engine::Material::Shared(check[static_cast<std::size_t>(bike)]));
}
