/*
 * Ties the prop classes to the type names that scene and template files use for them. It holds no
 * state; the one function fills the component registry.
 */
#include "ride/PropsModule.h"

#include "engine/core/ComponentRegistry.h"
#include "ride/CarBoxCheckDown.h"
#include "ride/Destroyer.h"
#include "ride/DisableGameObj.h"
#include "ride/FirstPosInlevel.h"
#include "ride/JumpingBallScrips.h"
#include "ride/LevelsRotatingScript.h"
#include "ride/LoxoScrips.h"
#include "ride/MoasavrRun.h"
#include "ride/Rotate.h"
#include "ride/TNTScripts.h"
#include "ride/Test.h"
#include "ride/carScript.h"
#include "ride/torque.h"

void RegisterPropComponents() {
    using engine::ComponentRegistry;
    // The string, not the class, is the key. The lookup in ride_links compares it exactly, case
    // included, so "torque" would not be found as "Torque". Renaming one means changing the files
    // and the ride code that use the old name.
    ComponentRegistry::Register<FirstPosInlevel>("FirstPosInlevel");
    ComponentRegistry::Register<torque>("torque");
    ComponentRegistry::Register<CarBoxCheckDown>("CarBoxCheckDown");
    ComponentRegistry::Register<JumpingBallScrips>("JumpingBallScrips");
    ComponentRegistry::Register<TNTScripts>("TNTScripts");
    ComponentRegistry::Register<Destroyer>("Destroyer");
    ComponentRegistry::Register<DisableGameObj>("DisableGameObj");
    ComponentRegistry::Register<Rotate>("Rotate");
    ComponentRegistry::Register<carScript>("carScript");
    ComponentRegistry::Register<LevelsRotatingScript>("LevelsRotatingScript");
    ComponentRegistry::Register<Test>("Test");
    ComponentRegistry::Register<LoxoScrips>("LoxoScrips");
    ComponentRegistry::Register<MoasavrRun>("MoasavrRun");
}
