#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors (fractions
// of the parent rectangle), a pivot (fraction of its own rectangle), an anchored position
// (pivot offset from the anchor reference point, UI units) and a size delta (size beyond the
// anchor span, UI units). It sits beside the object's Transform and drives its local x and y;
// a local position written to the Transform directly (by a tween, say) is taken back into
// the anchored position. Every setter re-places this element and its descendants at once.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Moves the pivot and keeps the rectangle where it is (the anchored position follows).
    void SetPivot(Vector2 v);
    // Moves the pivot and lets the rectangle move around the fixed anchored position.
    void SetPivotRaw(Vector2 v);

    // Offsets of the lower-left and upper-right corners from their anchors (UI units).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    UiRect rect() const;
    Vector2 size() const { return size_; }
    // Size along one axis (0 horizontal, 1 vertical) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors to one parent edge, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space (screen pixels for screen-space canvases): lower-left,
    // upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    UiRect worldRect() const;  // bounds of the world corners
    // The world point as a point of this rectangle's local space (z ignored).
    Vector2 WorldToLocal(Vector2 world) const;

    RectTransform* parentRect() const;
    // Re-places this element and its descendants from the current values.
    void ForceUpdateRectTransforms();

    void Awake() override;

    template <typename F>
    static void Reflect(F& f) {
        f("anchorMin", &RectTransform::anchorMin_);
        f("anchorMax", &RectTransform::anchorMax_);
        f("anchoredPosition", &RectTransform::anchoredPosition_);
        f("sizeDelta", &RectTransform::sizeDelta_);
        f("pivot", &RectTransform::pivot_);
    }

private:
    friend class Canvas;
    friend class LayoutGroup;
    void Apply();
    void SyncFromTransform() const;
    void ApplyDescendants();
    // The root canvas places its own rectangle: size in canvas units, centre in pixels.
    void PlaceAsCanvasRoot(Vector2 size, Vector2 centre, float scale);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_{100, 100};
    mutable Vector3 written_;  // the local position last written to the Transform
    mutable bool placed_ = false;
    bool canvasRoot_ = false;
};

}  // namespace engine
