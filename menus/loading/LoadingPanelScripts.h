#pragma once
// A loading panel: loads the game scene in the background as the only scene and shows the
// progress as the bar's fill. The bar follows the load up to 0.9 and then completes in ten
// frames before the game scene replaces the current one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

class LoadingPanelScripts : public engine::Behaviour {
public:
    engine::Ref<engine::Image> loadingbar;  // fill amount 0..1 is the progress
    float progress = 0;                     // the last progress read

    template <typename F> static void Reflect(F& f) { f("loadingbar", &LoadingPanelScripts::loadingbar); }

    void Start() override;
    // A panel that goes before its load is activated (another load replaced its scene)
    // withdraws the load, which would otherwise hold every later one back.
    void OnDestroy() override;
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return async_; }

private:
    engine::Routine Load();
    void SetFill(float fill);
    float fill_ = 0;
    std::shared_ptr<engine::AsyncOperation> async_;
};
