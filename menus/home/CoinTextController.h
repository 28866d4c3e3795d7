#pragma once
// A label that follows the coin balance while enabled. It writes only changes: the balance
// shown when it is enabled is whatever the label already holds.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

class CoinTextController : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;

    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) { f("coinText", &CoinTextController::coinText); }

private:
    engine::EventToken token_ = 0;
};
