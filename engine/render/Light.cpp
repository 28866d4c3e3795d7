/*
 * Keeps the enabled lights in the order they were enabled, so disabling the first makes the next
 * one main().
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }
Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }

}  // namespace engine
