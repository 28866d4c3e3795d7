#pragma once
// Components that exist once per run. In Awake the first one claims the slot (and by default
// survives scene loads); a later duplicate destroys its own object and stays out. OnDestroy
// releases the slot only for the instance that holds it.
//
//   void Awake() override { if (!ClaimSingleton(instance, this)) return; ... }
//   void OnDestroy() override { ReleaseSingleton(instance, this); }
#include "engine/core/Engine.h"

namespace engine {

template <typename T>
bool ClaimSingleton(T*& slot, T* self, bool surviveSceneLoads = true) {
    if (slot && slot != self && slot->alive()) {
        Destroy(self->gameObject());
        return false;
    }
    slot = self;
    if (surviveSceneLoads) DontDestroyOnLoad(self->gameObject());
    return true;
}

template <typename T> void ReleaseSingleton(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace engine
