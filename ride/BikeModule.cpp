/*
 * Ties string names to the C++ classes of the bike, its rider and its controls. Components go to
 * ComponentRegistry, while the two animator behaviours go to StateMachineBehaviour's own
 * registration.
 */
#include "ride/BikeModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "ride/rider/AnimWinCharactorScripts.h"
#include "ride/hud/AnimatorBehaviour.h"
#include "ride/bike/BikeController.h"
#include "ride/rider/BikerAnim.h"
#include "ride/props/ColliderDetector.h"
#include "ride/rider/MyControl.h"
#include "ride/rider/RagdollView.h"
#include "ride/hud/animBehaviour.h"
#include "ride/rider/player.h"
#include "ride/bike/BikeSkid.h"
#include "ride/rider/BodyTrigger.h"
#include "ride/camera/CameraShaker.h"
#include "ride/props/Checkpoint.h"
#include "ride/props/FlagHoist.h"
#include "ride/controls/ControlButton.h"
#include "ride/controls/GamepadControls.h"
#include "ride/bike/SkidMarksDestr.h"
#include "ride/bike/collide.h"
#include "ride/controls/controlHub.h"
#include "ride/controls/keyboardControls.h"
#include "ride/controls/mobileControls.h"

void RegisterBikeComponents() {
    using engine::ComponentRegistry;
    // Each name is a separate literal that repeats its class name exactly, capitals included.
    // Renaming a class does not change the string, so data that uses the name must be considered
    // separately.
    ComponentRegistry::Register<controlHub>("controlHub");
    ComponentRegistry::Register<keyboardControls>("keyboardControls");
    ComponentRegistry::Register<GamepadControls>("GamepadControls");
    ComponentRegistry::Register<ControlButton>("ControlButton");
    ComponentRegistry::Register<mobileControls>("mobileControls");
    ComponentRegistry::Register<BikeController>("BikeController");
    ComponentRegistry::Register<BikeSkid>("BikeSkid");
    ComponentRegistry::Register<SkidMarksDestr>("SkidMarksDestr");
    ComponentRegistry::Register<BodyTrigger>("BodyTrigger");
    ComponentRegistry::Register<collide>("collide");
    // Checkpoint, FlagHoist and ColliderDetector come from ride/props but are registered here, not
    // in RegisterPropComponents; look in both functions before adding or moving a prop.
    ComponentRegistry::Register<Checkpoint>("Checkpoint");
    ComponentRegistry::Register<FlagHoist>("FlagHoist");
    // The other camera components, SmoothFollow and CameraRotateSwitcher, are registered in
    // RegisterSessionComponents.
    ComponentRegistry::Register<CameraShaker>("CameraShaker");
    ComponentRegistry::Register<BikerAnim>("BikerAnim");
    ComponentRegistry::Register<RagdollView>("RagdollView");
    ComponentRegistry::Register<AnimWinCharactorScripts>("AnimWinCharactorScripts");
    ComponentRegistry::Register<player>("player");
    ComponentRegistry::Register<MyControl>("MyControl");
    ComponentRegistry::Register<ColliderDetector>("ColliderDetector");
    // These two are registered with StateMachineBehaviour, so a new animator behaviour belongs
    // here and not in the component list above. Their names are close but distinct, and neither
    // can stand in for the other.
    engine::StateMachineBehaviour::Register<AnimatorBehaviour>("AnimatorBehaviour");
    engine::StateMachineBehaviour::Register<animBehaviour>("animBehaviour");
}
