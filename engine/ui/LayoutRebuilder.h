#pragma once
// Runs automatic layout over a subtree now: sizes are gathered from the leaves up and set from
// the root down, first across and then up and down.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
