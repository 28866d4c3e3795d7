/*
 * Ties the label to coin changes between enabling and disabling; the token, 0 while unsubscribed,
 * is what lets the handler be removed again.
 */
#include "menus/home/CoinTextController.h"

#include <string>

#include "data/GameConfiguration.h"
#include "engine/ui/Text.h"

void CoinTextController::OnEnable() {
    engine::Ref<CoinTextController> self(this);
    token_ = GameConfiguration::onCoinChanged.Subscribe([self](int coins) {
        if (self && self->coinText) self->coinText->SetText(std::to_string(coins));
    });
}

void CoinTextController::OnDisable() {
    if (token_) GameConfiguration::onCoinChanged.Unsubscribe(token_);
    token_ = 0;
}
