#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    Engine& e = Engine::Current();
    if (UiSystem* s = e.GetSystem<UiSystem>()) return *s;
    return *e.AddSystem(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UiSystem::SortedRootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    return out;
}

void UiSystem::UpdateLayout() {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        c->Refresh();
        LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
    }
}

void UiSystem::FrameStart() { events_->ProcessInput(); }

void UiSystem::AfterLateUpdate() {
    UpdateLayout();
    // Triangles are made only for a renderer that draws them.
    if (!drawEnabled || !RendererDraws()) return;
    std::vector<UiBatch> batches;
    BuildUiBatches(SortedRootCanvases(), batches);
    SubmitUiBatches(batches);
}

}  // namespace engine
