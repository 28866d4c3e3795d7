#pragma once
// The UI's part of the frame: at the frame start it routes pointer input to the widgets,
// after LateUpdate it places the canvases and runs their layout, at Render it hands the
// canvases' triangles to the drawing adapter. It is added to the current engine by the first
// canvas that needs it.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class Canvas;
class EventSystem;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The current engine's UI system, added when missing.
    static UiSystem& Get();
    // The current engine's UI system, or null.
    static UiSystem* Find();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled root canvases, lowest sorting order first (equal orders: first enabled first).
    std::vector<Canvas*> SortedRootCanvases() const;
    void SortedRootCanvases(std::vector<Canvas*>& out) const;

    // Places every root canvas and runs its layout now.
    void UpdateLayout();
    EventSystem& events() { return *events_; }

    // Whether canvases are drawn (they are only when a drawing renderer runs; layout and
    // events work either way).
    bool drawEnabled = true;

    void FrameStart() override;
    void AfterLateUpdate() override;

private:
    std::vector<Canvas*> canvases_;
    // The frame's sorted canvases and batches, kept so a steady frame allocates nothing.
    std::vector<Canvas*> drawn_;
    std::vector<UiBatch> batches_;
    std::unique_ptr<EventSystem> events_;
};

}  // namespace engine
