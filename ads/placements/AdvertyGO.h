#pragma once
// An in-game ad surface placed in a level. In-game ads are switched off in this game, so the
// surface takes its object out of the level as soon as it is enabled: a ride never shows an
// empty billboard and never hits one.
#include "engine/core/Component.h"

namespace Base::Ads {

class AdvertyGO : public engine::Behaviour {
public:
    // Whether the surface goes while in-game ads are off; they are always off here, and the
    // surface goes either way (nothing would ever fill one that stayed).
    bool destroyIfDontUse = true;

    template <typename F>
    static void Reflect(F& f) {
        f("destroyIfDontUse", &AdvertyGO::destroyIfDontUse);
    }

    void OnEnable() override;
};

}  // namespace Base::Ads
