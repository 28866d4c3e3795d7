/*
 * Ties the animation component types to the string names they carry in the shared component
 * registry.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/IKTargets.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<IKTargets>("IKTargets");
}

}  // namespace engine
