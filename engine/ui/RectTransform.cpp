/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position for the
 * Transform. Setters store a value and call Apply, which places this element and then descends to
 * its children, so a parent's size is settled before the children read it. written_ holds the
 * position last seen in the Transform; a difference from it means other code moved the object, and
 * SyncFromTransform adds that move to the anchored position. A canvas root skips Apply and is
 * placed by PlaceAsCanvasRoot.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Awake() { Apply(); }

// Only the direct parent counts; a plain Transform in between gives null even if a rectangle lies
// further up.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SyncFromTransform() const {
    // Before the first placement written_ has nothing to compare with, and the stored anchored
    // position must win over the Transform's.
    if (!placed_) return;
    Vector3 now = transform()->localPosition();
    if (now.x != written_.x || now.y != written_.y) {
        anchoredPosition_ += Vector2{now.x - written_.x, now.y - written_.y};
        written_ = now;
    }
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

// A 200 wide parent with pivot 0.5 spans -100 to 100. Anchors 0.25 and 0.75 land at -50 and 50, a
// size delta of 20 makes the width 120, and with pivot 0.5 and anchored position 10 the local x is
// 10.
void RectTransform::Apply() {
    if (canvasRoot_) return;  // the canvas places its own rectangle
    SyncFromTransform();
    UiRect parent;
    if (RectTransform* p = parentRect()) parent = p->rect();
    Vector2 aMin = parent.min() + Mul(parent.size(), anchorMin_);
    Vector2 aMax = parent.min() + Mul(parent.size(), anchorMax_);
    size_ = aMax - aMin + sizeDelta_;
    Vector2 local = aMin + Mul(aMax - aMin, pivot_) + anchoredPosition_;
    Vector3 lp = transform()->localPosition();
    if (lp.x != local.x || lp.y != local.y) transform()->SetLocalPosition({local.x, local.y, lp.z});
    // Read back rather than copied from local, so that the next sync compares against exactly what
    // the Transform holds.
    written_ = transform()->localPosition();
    placed_ = true;
    ApplyDescendants();
}

// A child without a RectTransform ends the descent on its branch.
void RectTransform::ApplyDescendants() {
    for (Transform* child : transform()->children())
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->Apply();
}

void RectTransform::PlaceAsCanvasRoot(Vector2 size, Vector2 centre, float scale) {
    // Unchanged screen: the tree below is already placed (every setter re-places at once).
    if (canvasRoot_ && placed_ && size_ == size && anchoredPosition_ == centre &&
        transform()->localScale() == Vector3{scale, scale, scale} &&
        transform()->position() == Vector3{centre.x, centre.y, 0} &&
        transform()->rotation() == Quaternion::identity())
        return;
    canvasRoot_ = true;
    anchorMin_ = anchorMax_ = Vector2::zero();
    sizeDelta_ = size;
    size_ = size;
    anchoredPosition_ = centre;
    transform()->SetPosition({centre.x, centre.y, 0});
    transform()->SetRotation(Quaternion::identity());
    transform()->SetLocalScale({scale, scale, scale});
    // The world position was set above, and under a parent the local one can differ from it.
    written_ = transform()->localPosition();
    placed_ = true;
    ApplyDescendants();
}

void RectTransform::ForceUpdateRectTransforms() { Apply(); }

void RectTransform::SetAnchorMin(Vector2 v) {
    if (placed_ && anchorMin_ == v) return;  // placed already: nothing would move
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (placed_ && anchorMax_ == v) return;
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (placed_ && anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (placed_ && sizeDelta_ == v) return;
    sizeDelta_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Sync comes before the comparison; otherwise, after a direct move of the Transform, asking
    // for the old position would return early and leave the object displaced.
    SyncFromTransform();
    if (placed_ && anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncFromTransform();
    // Moving the pivot of a 100 wide rectangle from 0.5 to 1 adds 50 to the anchored x.
    anchoredPosition_ += Mul(v - pivot_, size_);
    pivot_ = v;
    Apply();
}
void RectTransform::SetPivotRaw(Vector2 v) {
    pivot_ = v;
    Apply();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    // Raising the offset by 10 shrinks the size by 10 and, at pivot 0.5, shifts the position by 5,
    // which leaves offsetMax unchanged.
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    Apply();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Apply();
}

UiRect RectTransform::rect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    UiRect parent;
    if (RectTransform* p = parentRect()) parent = p->rect();
    float span = Axis(parent.size(), axis) * (Axis(anchorMax_, axis) - Axis(anchorMin_, axis));
    // If the anchors span 100 units of the parent, a size of 120 is stored as a size delta of 20.
    SetAxis(sizeDelta_, axis, size - span);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    SetAxis(anchorMin_, axis, anchor);
    SetAxis(anchorMax_, axis, anchor);
    SetAxis(sizeDelta_, axis, size);
    // A pending outside move has to be taken in before the position is overwritten, or Apply would
    // add it to the new value.
    SyncFromTransform();
    float p = Axis(pivot_, axis);
    // Right edge, inset 10, size 50, pivot 0.5 gives -10 - 25 = -35, so the rectangle runs from
    // -60 to -10 relative to that edge.
    SetAxis(anchoredPosition_, axis, end ? -inset - size * (1 - p) : inset + size * p);
    Apply();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UiRect r = rect();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint3x4({r.x, r.yMax(), 0});
    corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint3x4({r.xMax(), r.y, 0});
}

UiRect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    // Rotation can make any corner the extreme one, so all four are compared.
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    Vector3 l = transform()->InverseTransformPoint({world.x, world.y, transform()->position().z});
    return {l.x, l.y};
}

}  // namespace engine
