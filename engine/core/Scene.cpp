/*
 * Finds a scene's living root objects by scanning every object of the current engine, returning
 * none when no engine exists.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (!Engine::HasCurrent()) return roots;
    for (auto& o : Engine::Current().objects())
        if (!o->transform()->parent() && o->scene() == this && o->alive()) roots.push_back(o.get());
    return roots;
}

}  // namespace engine
