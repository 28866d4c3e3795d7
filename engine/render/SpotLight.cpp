/*
 * Enabled spot lights add themselves to a shared list in the order they were enabled, and main()
 * considers only the front one.
 */
#include "engine/render/SpotLight.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
std::vector<SpotLight*>& Spots() {
    static std::vector<SpotLight*> spots;
    return spots;
}
}  // namespace

void SpotLight::OnEnable() { Spots().push_back(this); }
void SpotLight::OnDisable() { std::erase(Spots(), this); }
SpotLight* SpotLight::main() {
    if (!RenderSettings::current().spotLights || Spots().empty()) return nullptr;
    SpotLight* s = Spots().front();
    // A front light without strength or reach gives null; the next in the list is not tried.
    return s->intensity > 0 && s->range > 0 ? s : nullptr;
}

}  // namespace engine
