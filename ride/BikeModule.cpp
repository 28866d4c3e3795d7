#include "ride/BikeModule.h"

#include "engine/core/ComponentRegistry.h"
#include "ride/BikeController.h"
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

void RegisterBikeComponents() {
    using engine::ComponentRegistry;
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
}
