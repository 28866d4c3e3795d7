/*
 * Keeps one brand item's look in step with its selected flag and passes presses to the splash
 * controller, which decides the selection.
 */
#include "startup/BrandItemController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "startup/AdsSplashController.h"

void BrandItemController::SetSelected(bool isSelected) {
    selected_ = isSelected;
    if (itemBG) itemBG->SetSprite(isSelected ? selectedSprite : unselectSprite);
    if (tickGO) tickGO->SetActive(isSelected);
}

void BrandItemController::OnEnable() {
    if (!btn || listening_) return;
    engine::Ref<BrandItemController> self(this);
    // The token lets OnDisable remove just this listener, and listening_ keeps repeated enables
    // from adding a second.
    token_ = btn->onClick.AddListener([self] {
        if (self && self->adsSplashController)
            self->adsSplashController->OnItemSelected(self.get());
    });
    listening_ = true;
}

void BrandItemController::OnDisable() {
    if (listening_ && btn) btn->onClick.RemoveListener(token_);
    listening_ = false;
}
