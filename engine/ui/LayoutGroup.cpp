/*
 * Measures and places children one axis at a time, with axis 0 horizontal and 1 vertical. The
 * horizontal input pass collects the children that take part and later passes reuse that list, so
 * it has to run first. For rows and columns, CalcAlongAxis stores size totals on the group, and
 * SetChildrenAlongAxis reads them back to share out the group's actual size. SetChildAlongAxis
 * turns the resulting offsets into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

// Adds the rectangle when it is missing, so even this const call can change the object's component
// list.
RectTransform* LayoutGroup::rect() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Starts afresh each time, so children that were removed, deactivated or now ignore layout
    // drop out.
    children_.clear();
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        // One participating component that asks to be ignored is enough to leave the child out.
        bool ignored = false;
        for (auto& c : go->components())
            if (auto* ig = UiCast<ILayoutIgnorer>(c.get());
                ig && LayoutUtility::Participates(c.get()) && ig->ignoreLayout())
                ignored = true;
        if (!ignored) children_.push_back(rt);
    }
}

void LayoutGroup::AppendLayoutKey(std::vector<float>& key) const {
    key.insert(key.end(), {padding.left, padding.right, padding.top, padding.bottom,
                           static_cast<float>(childAlignment)});
}

void HorizontalOrVerticalLayoutGroup::AppendLayoutKey(std::vector<float>& key) const {
    LayoutGroup::AppendLayoutKey(key);
    key.insert(key.end(), {spacing, static_cast<float>(childForceExpandWidth),
                           static_cast<float>(childForceExpandHeight),
                           static_cast<float>(childControlWidth), static_cast<float>(childControlHeight)});
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(rect()->rect().size(), axis);
    // With size 200, padding 10 on both sides and 100 required, the surplus is 80, and an
    // alignment fraction of 0.5 starts the content at 50. When the content is too large the
    // surplus is negative and the same fraction spreads the overflow.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    // Keeps the child's current size and changes its place.
    SetChildAlongAxis(child, axis, pos, Axis(child->sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // Starting from the current values leaves the other axis's size and position alone, so the two
    // placement passes do not undo each other.
    Vector2 sd = child->sizeDelta();
    SetAxis(sd, axis, size);
    Vector2 ap = child->anchoredPosition();
    float p = Axis(child->pivot(), axis);
    // Offsets run right and down from the upper-left corner, while y grows upwards, hence the
    // negation. With pos 10, size 40 and pivot 0.25, x becomes 20 and y becomes -40.
    SetAxis(ap, axis, axis == 0 ? pos + size * p : -pos - size * (1 - p));
    // One placement for all three values, none when nothing changes.
    if (child->placed_ && child->anchorMin_ == Vector2{0, 1} &&
        child->anchorMax_ == Vector2{0, 1} && child->sizeDelta_ == sd &&
        child->anchoredPosition() == ap)
        return;
    child->anchorMin_ = child->anchorMax_ = Vector2{0, 1};
    child->sizeDelta_ = sd;
    child->placed_ = false;  // forces the placement below even if the position is the same
    child->SetAnchoredPosition(ap);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child the group does not resize counts with its present size as both minimum and
    // preferred.
    if (!control) {
        min = Axis(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        LayoutSizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // A flexible size of at least 1 gives each child a share of the spare room.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when measuring across the stacking direction: the height of a row or the width of a
    // column.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the largest child decides; along it the sizes add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after each child, so the last one is taken back: three children of 50
    // with spacing 10 sum to 180 and end at 170. An empty group has none to take back.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Children may report a preferred size below their minimum; this keeps the total in order for
    // the interpolation during placement.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Axis(rect()->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    if (alongOtherAxis) {
        float inner = size - pad;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With 180 inside the padding, a minimum of 50 and a preferred size of 100, the child
            // gets 100, or 180 if it is flexible. A minimum larger than the room wins and
            // overflows.
            float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within the space it was allotted.
                float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing to stretch, the children are aligned as one block. GetStartOffset adds the
        // padding itself, so it is subtracted from the total first. Otherwise the surplus is
        // shared in proportion to flexible sizes.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Says how far the children grow from minimum to preferred. Totals of 100 and 200 in a size of
    // 150 give 0.5, so a child with 20 and 60 gets 40. Below the total minimum it stays 0 and the
    // children overflow. Equal totals would divide by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// The base call has to come first, since it fills the child list that CalcAlongAxis reads.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Works on the children collected by the horizontal pass.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
