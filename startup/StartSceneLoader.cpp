/*
 * Loads scene 1 as soon as its component starts.
 */
#include "startup/StartSceneLoader.h"

#include "engine/core/SceneManager.h"

void StartSceneLoader::Start() { engine::SceneManager::LoadScene(1); }
