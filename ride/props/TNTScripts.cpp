/*
 * Polls the flag and leaves the countdown to the engine.
 */
#include "ride/props/TNTScripts.h"

#include "engine/core/Engine.h"

void TNTScripts::Update() {
    if (!isDestroy || scheduled_) return;
    scheduled_ = true;
    engine::Destroy(gameObject(), kDelay);
}
