#pragma once
// Steps every enabled animator once a frame after Update (so LateUpdate sees the pose).
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    ~AnimatorSystem() override;
    // The system of the current engine, added on first use; null without an engine.
    static AnimatorSystem* Current();
    void Add(Animator* a);
    void Remove(Animator* a);
    void AfterUpdate() override;

private:
    std::vector<Animator*> animators_;
    std::vector<Animator*> stepping_;
};

}  // namespace engine
