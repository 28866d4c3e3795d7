/*
 * Refills a countdown on each enable and hides the object at zero.
 */
#include "ride/props/DisableGameObj.h"

#include "engine/core/Time.h"

void DisableGameObj::OnEnable() { isTime = oldTime; }

void DisableGameObj::Update() {
    isTime -= engine::Time::deltaTime();
    if (isTime <= 0) gameObject()->SetActive(false);
}
