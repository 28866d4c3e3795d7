#include "startup/StartupModule.h"

#include "engine/core/ComponentRegistry.h"
#include "startup/ServicesStarter.h"

void RegisterStartupComponents() {
    engine::ComponentRegistry::Register<ServicesStarter>("ServicesStarter");
}
