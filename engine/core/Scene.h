#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the root objects built from one scene file (or made at run time).
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 when not in the build list
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
};

}  // namespace engine
