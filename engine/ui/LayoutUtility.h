#pragma once
// The sizes an object reports to layout: the winning value among its layout elements.
namespace engine {

class RectTransform;
class Component;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
public:
    // All three along one axis in one pass over the components (preferred never below min).
    static LayoutSizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);  // never below min
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
    // Whether a component takes part in layout now (enabled on an active object).
    static bool Participates(const Component* c);
};

}  // namespace engine
