#include "engine/anim/AnimModule.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {}

}  // namespace engine
