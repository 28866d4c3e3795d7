/*
 * Loads and unloads scenes through a queue: a load request only adds an entry, and ProcessPending
 * later builds entries from the front, so the scene set changes there or in a direct unload. Named
 * and indexed loads are checked against the build list first, then share Queue, which reads the
 * file at once or on another thread. Apply unloads the old scenes for a Single load, builds the
 * new one and raises the events. scenes_ owns each Scene; active_ and survivors_ only point into
 * it, so Unload has to move active_ off a scene that goes away.
 */
#include "engine/core/SceneManager.h"

#include <future>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// Static rather than a member, so the list can be set with no SceneManager present and outlasts
// each one.
std::vector<std::string>& BuildList() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

// One queued load, from request to Apply. parsed may be read once ready is true, and stays empty
// when the file could not be read or parsed.
struct SceneManager::Pending {
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    std::future<std::optional<Json>> file;  // read and parsed off the main thread
    std::optional<Json> parsed;
    bool ready = false;
    bool async = false;
};

SceneManager::SceneManager() {
    // Objects made before any scene loads live in an unnamed scene.
    active_ = CreateScene("", -1);
}

// A future is valid only for a background read whose result has not been taken; entries read at
// once are skipped.
SceneManager::~SceneManager() {
    for (auto& p : pending_)
        if (p->file.valid()) p->file.wait();
}

SceneManager& SceneManager::Self() { return Engine::Current().scenes(); }

void SceneManager::SetBuildScenes(std::vector<std::string> names) { BuildList() = std::move(names); }

namespace {
bool& BackgroundReads() {
    static bool on = true;
    return on;
}
}  // namespace

void SceneManager::SetBackgroundReads(bool on) { BackgroundReads() = on; }
bool SceneManager::backgroundReads() { return BackgroundReads(); }
const std::vector<std::string>& SceneManager::buildScenes() { return BuildList(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

Scene* SceneManager::CreateScene(std::string name, int buildIndex) {
    // Each scene has its own allocation, so a Scene* stays valid as the vector grows, until Unload
    // erases it. Handles count up from 1 and are not reused.
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextHandle_++));
    return scenes_.back().get();
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(std::string name, int buildIndex,
                                                    LoadSceneMode mode, bool async) {
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->buildIndex = buildIndex;
    p->mode = mode;
    p->async = async;
    p->op = std::make_shared<AsyncOperation>();
    std::string file = Resources::SceneFile(name);
    // Captures the path by copy, as the lambda may run on another thread after Queue has returned.
    auto read = [file]() -> std::optional<Json> {
        std::string error;
        auto text = Resources::ReadText(file, &error);
        if (!text) {
            Log::Error("SceneManager: scene file " + file + ": " + error);
            return std::nullopt;
        }
        return Resources::ParseJson(*text, file);
    };
    if (async && BackgroundReads()) {
        p->file = std::async(std::launch::async, read);
    } else {
        // Ready from the start, so the next ProcessPending that reaches this entry can build it
        // without the extra frame a background read takes.
        p->parsed = read();
        p->ready = true;
        p->op->progress_ = 0.9f;
    }
    auto op = p->op;
    pending_.push_back(std::move(p));
    return op;
}

// Exact match; with duplicate names the first index wins. -1 means not listed.
static int IndexOf(std::string_view name) {
    auto& list = BuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: scene \"" + std::string(name) + "\" is not in the build list");
        return;
    }
    Self().Queue(std::string(name), index, mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("SceneManager: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    Self().Queue(BuildList()[buildIndex], buildIndex, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: scene \"" + std::string(name) + "\" is not in the build list");
        return nullptr;
    }
    return Self().Queue(std::string(name), index, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("SceneManager: no scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return Self().Queue(BuildList()[buildIndex], buildIndex, mode, true);
}

void SceneManager::CancelLoad(const AsyncOperation* op) {
    if (!op || op->isDone() || !Engine::HasCurrent()) return;
    // Erasing an entry whose background read is still running blocks until that read ends, because
    // the future of std::async waits in its destructor.
    std::erase_if(Self().pending_, [op](const std::unique_ptr<Pending>& p) { return p->op.get() == op; });
}

void SceneManager::ProcessPending() {
    // Loads apply in the order asked; one held back by allowSceneActivation holds the later ones.
    while (!pending_.empty()) {
        Pending& p = *pending_.front();
        if (!p.ready) {
            // A zero timeout only polls, so the frame never waits for the disk.
            if (p.file.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                p.op->progress_ = std::max(p.op->progress_, 0.1f);
                return;
            }
            p.parsed = p.file.get();
            p.ready = true;
            p.op->progress_ = 0.9f;
            return;  // progress 0.9 is seen for at least one frame
        }
        if (!p.op->allowSceneActivation) return;
        // Taken out of the queue before Apply, because event handlers run there may queue or
        // cancel loads and change pending_. A load they queue that is already read is built by
        // this same loop.
        std::unique_ptr<Pending> owned = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Apply(*owned);
    }
}

void SceneManager::Apply(Pending& p) {
    Engine& engine = Engine::Current();
    if (p.mode == LoadSceneMode::Single) {
        // Collected first, since Unload erases from scenes_ and would upset a loop over it.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != survivors_ && s->loaded_) old.push_back(s.get());
        for (Scene* s : old) Unload(s);
        engine.RestartFixedSteps();
    }
    Scene* scene = CreateScene(p.name, p.buildIndex);
    Scene* previousActive = active_;
    active_ = scene;  // objects built now belong to the new scene
    // Without parsed data the scene stays empty, yet the load still completes: progress becomes 1
    // and both events are raised.
    if (p.parsed) ObjectBuilder::BuildScene(*p.parsed, "scene " + p.name);
    if (p.mode == LoadSceneMode::Additive && previousActive && previousActive->loaded_)
        active_ = previousActive;  // an additive load does not change the active scene
    engine.ProcessDestroys();
    p.op->progress_ = 1.0f;
    // Set before the events, so handlers see isDone true and a CancelLoad from them is ignored.
    p.op->done_ = true;
    loaded_.Invoke(scene, p.mode);
    p.op->completed.Invoke(p.op.get());
}

void SceneManager::Unload(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == survivors_) return;
    Engine& engine = Engine::Current();
    for (GameObject* root : scene->GetRootGameObjects()) engine.DestroyNow(*root);
    scene->loaded_ = false;
    // Cleared before the event, so a root object made by a handler goes into a fresh unnamed scene
    // through AdoptRoot, not into the dying one.
    if (active_ == scene) active_ = nullptr;
    unloaded_.Invoke(scene);
    // The Scene is freed only after the handlers ran, so they can still read its name; pointers to
    // it dangle from here on.
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    // No break, so the last loaded scene in the list becomes active. With none left active_ stays
    // null until Apply or AdoptRoot sets it.
    if (!active_)
        for (auto& s : scenes_)
            if (s.get() != survivors_ && s->loaded_) active_ = s.get();
}

void SceneManager::UnloadScene(Scene* scene) { Self().Unload(scene); }

Scene* SceneManager::GetActiveScene() { return Self().active_; }

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& self = Self();
    if (!scene || !scene->loaded_ || scene == self.survivors_) return false;
    self.active_ = scene;
    return true;
}

// First loaded match in creation order. Unlike GetSceneAt, this does not skip the survivors'
// scene.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Self().scenes_)
        if (s->name() == name && s->loaded_) return s.get();
    return nullptr;
}

// Counts only what sceneCount counts: with scenes "A", "DontDestroyOnLoad" and "B", index 1 gives
// "B" and index 2 gives null.
Scene* SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (auto& s : Self().scenes_) {
        if (s.get() == Self().survivors_ || !s->loaded_) continue;
        if (i++ == index) return s.get();
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Self().scenes_) n += s.get() != Self().survivors_ && s->loaded_;
    return n;
}

Scene* SceneManager::dontDestroyOnLoadScene() {
    auto& self = Self();
    // Created on first use, then kept: Unload and SetActiveScene both refuse it.
    if (!self.survivors_) self.survivors_ = self.CreateScene("DontDestroyOnLoad", -1);
    return self.survivors_;
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Self().loaded_; }
Event<Scene*>& SceneManager::sceneUnloaded() { return Self().unloaded_; }

void SceneManager::MoveToSurvivors(GameObject& root) {
    // Only roots carry over; a child is left where it is.
    if (root.transform()->parent()) return;
    root.scene_ = dontDestroyOnLoadScene();
}

void SceneManager::AdoptRoot(GameObject& root) {
    if (!active_) active_ = CreateScene("", -1);
    root.scene_ = active_;
}

}  // namespace engine
