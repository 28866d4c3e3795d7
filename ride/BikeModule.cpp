/*
 * Binds the ride's script classes to the string names their registries know them by. Components go
 * into ComponentRegistry, while the two animator state behaviours go into the separate registry of
 * StateMachineBehaviour.
 */
#include "ride/BikeModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "ride/AnimWinCharactorScripts.h"
#include "ride/AnimatorBehaviour.h"
#include "ride/BikeController.h"
#include "ride/BikerAnim.h"
#include "ride/ColliderDetector.h"
#include "ride/MyControl.h"
#include "ride/RagdollView.h"
#include "ride/animBehaviour.h"
#include "ride/player.h"
#include "ride/BikeSkid.h"
#include "ride/BodyTrigger.h"
#include "ride/CameraShaker.h"
#include "ride/Checkpoint.h"
#include "ride/ControlButton.h"
#include "ride/GamepadControls.h"
#include "ride/SkidMarksDestr.h"
#include "ride/collide.h"
#include "ride/controlHub.h"
#include "ride/keyboardControls.h"
#include "ride/mobileControls.h"

// A name is known only once its line here has run, so call this before anything is created by
// name. To add a class, include its header as well, since the templates are given the type itself.
void RegisterBikeComponents() {
    using engine::ComponentRegistry;
    // The string is independent of the class name: renaming a class leaves its key unchanged, and
    // lower-case keys such as "collide" and "player" must keep their spelling.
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
    ComponentRegistry::Register<Checkpoint>("Checkpoint");
    ComponentRegistry::Register<CameraShaker>("CameraShaker");
    ComponentRegistry::Register<BikerAnim>("BikerAnim");
    ComponentRegistry::Register<RagdollView>("RagdollView");
    ComponentRegistry::Register<AnimWinCharactorScripts>("AnimWinCharactorScripts");
    ComponentRegistry::Register<player>("player");
    ComponentRegistry::Register<MyControl>("MyControl");
    ComponentRegistry::Register<ColliderDetector>("ColliderDetector");
    engine::StateMachineBehaviour::Register<AnimatorBehaviour>("AnimatorBehaviour");
    engine::StateMachineBehaviour::Register<animBehaviour>("animBehaviour");
}
