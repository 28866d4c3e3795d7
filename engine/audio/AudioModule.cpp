/*
 * Ties each audio component type to the name it is registered under; a new audio component needs
 * its own line here.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    ComponentRegistry::Register<EngineSound>("EngineSound");
}

}  // namespace engine
