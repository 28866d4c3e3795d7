/*
 * Destroys its own game object in OnEnable without consulting destroyIfDontUse.
 */
#include "ads/placements/AdvertyGO.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Base::Ads {

void AdvertyGO::OnEnable() { engine::Destroy(gameObject()); }

}  // namespace Base::Ads
