#pragma once
// A simpler crash detector for a rider with a solid collider: any contact with something
// that is neither a punch pad nor the bike or the ragdoll ends the ride and opens the
// failed panel 4 s later. It leaves the bike's crash state and the ride's end flag alone.
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

class player : public engine::Behaviour, public engine::ContactListener {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

    template <typename F> static void Reflect(F&) {}
};
