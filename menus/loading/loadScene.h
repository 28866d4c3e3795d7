#pragma once
// The intermediate scene "LoadScene": waits while the start-up flow shows, then opens the
// menu scene. While it is loaded, the data manager's UI camera draws over its camera.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}

class loadScene : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Camera;  // the scene's camera

    template <typename F> static void Reflect(F& f) { f("Camera", &loadScene::Camera); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Puts the data manager's UI camera on this scene camera's stack (once).
    void StackDataCamera();

private:
    engine::Routine OpenMenu();
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};
