#pragma once
// Registers the audio components (AudioSource, AudioListener, EngineSound).
namespace engine {

void RegisterAudioComponents();

}  // namespace engine
