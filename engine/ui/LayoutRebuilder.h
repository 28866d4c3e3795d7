#pragma once
// Runs automatic layout over a subtree now: sizes are gathered from the leaves up and set from
// the root down, first across and then up and down. Each frame the UI system lays out only
// what changed (CanvasLayout); this is the whole pass at once, for code that needs the result
// before the frame's layout.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The canvas of rect lays out all of its layout again at the next frame's layout, whether
    // or not anything seems changed (for a controller that cannot report its settings).
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
