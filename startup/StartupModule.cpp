#include "startup/StartupModule.h"

#include "engine/core/ComponentRegistry.h"
#include "startup/ATTHelper.h"
#include "startup/InAppUpdate.h"
#include "startup/ServicesStarter.h"
#include "startup/UMP.h"

void RegisterStartupComponents() {
    engine::ComponentRegistry::Register<ServicesStarter>("ServicesStarter");
    engine::ComponentRegistry::Register<UMP>("UMP");
    engine::ComponentRegistry::Register<ATTHelper>("ATTHelper");
    engine::ComponentRegistry::Register<InAppUpdate>("InAppUpdate");
    UMP::AnswerForAds();
}
