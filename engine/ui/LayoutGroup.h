/*
 * Holds what layout groups share: the list of children to arrange and three size totals per axis.
 * A derived group fills the list through the base horizontal input pass, stores its totals with
 * SetLayoutInputForAxis, and later reads both to place the children. The same totals are what the
 * group reports as an ILayoutElement, which lets groups nest. The row and column classes differ
 * just in the direction they pass to their common base.
 */
#pragma once
// Base of the layout groups: places the active children (those not ignoring layout) inside
// its own rectangle less padding, and reports the sizes it needs to its own parent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Refreshes the child list and computes no sizes; an override should call it before using
    // rectChildren().
    void CalculateLayoutInputHorizontal() override;
    // The getters return totals stored by the last input pass, and zero before the first.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void AppendLayoutKey(std::vector<float>& key) const override;

protected:
    RectTransform* rect() const;
    // Current as of the last horizontal input pass; a child added later is missing until the next
    // one.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Takes the content size without padding and returns the offset from the left or top edge with
    // padding included.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AnchorFraction(childAlignment, axis); }
    // Anchors the child to the upper-left corner and places it pos from that corner.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    // Sets the size along the axis too; the form without a size keeps the child's own.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    // Plain pointers that do not own the children.
    std::vector<RectTransform*> children_;
    // Indexed by axis: 0 horizontal, 1 vertical.
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Rows (horizontal) or columns (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;  // (UI units) between neighbours
    // Raises each child's flexible size to at least 1, so spare room is shared out even when no
    // child asks for it.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // When false, a child keeps its own width and is merely aligned within its slot.
    bool childControlWidth = false;  // the group sets the children's widths
    bool childControlHeight = false;

    void AppendLayoutKey(std::vector<float>& key) const override;

protected:
    // axis is the one being measured, while isVertical tells how the children are stacked; the two
    // together decide between summing sizes and taking the largest.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    template <typename F>
    static void Reflect(F& f) {
        ReflectCommon<HorizontalLayoutGroup>(f);
    }

    // Shared with VerticalLayoutGroup, so both kinds expose the same names. A new common setting
    // belongs here, and in AppendLayoutKey if it affects placement.
    template <typename T, typename F>
    static void ReflectCommon(F& f) {
        f("padding", &T::padding);
        f("childAlignment", &T::childAlignment);
        f("spacing", &T::spacing);
        f("childForceExpandWidth", &T::childForceExpandWidth);
        f("childForceExpandHeight", &T::childForceExpandHeight);
        f("childControlWidth", &T::childControlWidth);
        f("childControlHeight", &T::childControlHeight);
    }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    template <typename F>
    static void Reflect(F& f) {
        HorizontalLayoutGroup::ReflectCommon<VerticalLayoutGroup>(f);
    }
};

}  // namespace engine
