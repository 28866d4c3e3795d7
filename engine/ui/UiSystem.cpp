#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace engine {

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {}
// Defined here because the header only forward-declares EventSystem, and unique_ptr needs the full
// type to delete it.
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

// The list is dereferenced every frame, so a canvas has to be removed before it is destroyed.
void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UiSystem::SortedRootCanvases() const {
    std::vector<Canvas*> out;
    SortedRootCanvases(out);
    return out;
}

void UiSystem::SortedRootCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    // A nested canvas with its own sorting is listed as well, because CollectGraphics leaves it
    // out of its parent's graphics.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting)) out.push_back(c);
    // Insertion sort: stable, in place (a few canvases; std::stable_sort takes a buffer).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        const int order = c->effectiveSortingOrder();
        std::size_t j = i;
        // The strict comparison keeps equal orders in list order: 2, 0, 1, 0 becomes 0, 0, 1, 2
        // with the earlier 0 still first.
        for (; j > 0 && out[j - 1]->effectiveSortingOrder() > order; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

void UiSystem::UpdateLayout() {
    // By index: a canvas enabled by layout joins the list (and is placed) as we go.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        // Copied out of the list, since a canvas added during layout can reallocate its storage.
        Canvas* c = canvases_[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->Refresh();
        c->layout().Update(c->rectTransform());
    }
}

void UiSystem::FrameStart() { events_->ProcessInput(); }

void UiSystem::AfterLateUpdate() {
    // Panels sized around a text settle before the frame's layout reads them.
    Text::NotifyLayoutChanges();
    UpdateLayout();
    // Triangles are made only for a renderer that draws them.
    if (!drawEnabled || !RendererDraws()) return;
    SortedRootCanvases(drawn_);
    BuildUiBatches(drawn_, batches_);
    SubmitUiBatches(batches_);
}

}  // namespace engine
