/*
 * Ties the type names used in scene and template files to the component classes; "RenderSettings"
 * maps to RenderSettingsComponent, the component wrapper, and not to the plain settings record.
 * SpotLight is registered here too.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpotLight.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<RenderSettingsComponent>("RenderSettings");
    ComponentRegistry::Register<SpotLight>("SpotLight");
}

}  // namespace engine
