/*
 * Maps the names of level props to their C++ classes, one registration per class.
 */
#include "ride/PropsModule.h"

#include "engine/core/ComponentRegistry.h"
#include "ride/props/CarBoxCheckDown.h"
#include "ride/props/Destroyer.h"
#include "ride/props/DisableGameObj.h"
#include "ride/props/FirstPosInlevel.h"
#include "ride/props/JumpingBallScrips.h"
#include "ride/props/LevelsRotatingScript.h"
#include "ride/props/LoxoScrips.h"
#include "ride/props/MoasavrRun.h"
#include "ride/props/Rotate.h"
#include "ride/props/TNTScripts.h"
#include "ride/props/Test.h"
#include "ride/props/carScript.h"
#include "ride/props/torque.h"

void RegisterPropComponents() {
    using engine::ComponentRegistry;
    // The string is the name the files use, so it has to stay as it is, odd spelling included, for
    // existing levels to find the class. A new prop needs both its header above and a line here.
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
    // The short, general name is a key like the others, so a second component cannot be registered
    // as "Test" without clashing with it.
    ComponentRegistry::Register<Test>("Test");
    ComponentRegistry::Register<LoxoScrips>("LoxoScrips");
    ComponentRegistry::Register<MoasavrRun>("MoasavrRun");
}
