#pragma once
// Scenes: a build list of names (files assets/scenes/<name>.json, or paths of scene files
// ending in ".json", see Resources::SceneFile), loaded by name or index,
// at once (applied at the end of the current frame) or in the background with progress and
// held activation, replacing the loaded scenes (Single) or beside them (Additive).
// Objects marked DontDestroyOnLoad live in a scene of their own and survive Single loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A background scene load. progress rises from 0 to 0.9 while the file is read and parsed;
// with allowSceneActivation false it holds at 0.9; once allowed the scene is built at the end
// of a frame, progress becomes 1 and isDone true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    static void SetBuildScenes(std::vector<std::string> names);
    static const std::vector<std::string>& buildScenes();
    static int sceneCountInBuildSettings();

    // Unknown names or indices log an error and load nothing.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene* scene);
    // Whether a background load reads its file on another thread (the default). A run whose
    // frames are fixed steps of game time turns it off: the file is then read in the frame that
    // asks, so the run goes the same however fast the machine is.
    static void SetBackgroundReads(bool on);
    static bool backgroundReads();
    // Drops a background load that has not been activated yet (its operation never becomes
    // done), so that the loads asked for after it go ahead. A done or unknown one is ignored.
    static void CancelLoad(const AsyncOperation* op);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneAt(int index);
    static int sceneCount();
    // The scene survivors live in.
    static Scene* dontDestroyOnLoadScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();

    // Engine side.
    void ProcessPending();
    void MoveToSurvivors(GameObject& root);
    void AdoptRoot(GameObject& root);  // a new root joins the active scene
    Scene* activeScene() const { return active_; }
    Scene* CreateScene(std::string name, int buildIndex);

private:
    struct Pending;
    static SceneManager& Self();
    std::shared_ptr<AsyncOperation> Queue(std::string name, int buildIndex, LoadSceneMode mode,
                                          bool async);
    void Apply(Pending& p);
    void Unload(Scene* scene);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* survivors_ = nullptr;
    std::vector<std::unique_ptr<Pending>> pending_;
    int nextHandle_ = 1;
    Event<Scene*, LoadSceneMode> loaded_;
    Event<Scene*> unloaded_;
};

}  // namespace engine
