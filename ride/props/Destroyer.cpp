/*
 * Schedules its object's removal once, at the start, if the flag allows.
 */
#include "ride/props/Destroyer.h"

#include "engine/core/Engine.h"

void Destroyer::Start() {
    if (isDestructable) engine::Destroy(gameObject(), DestroyAfter);
}
