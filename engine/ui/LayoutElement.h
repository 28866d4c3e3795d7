#pragma once
// Overrides the sizes an object reports to its parent's layout group (UI units; negative
// leaves the value to the other components), or takes the object out of the layout.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignore = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    bool ignoreLayout() const override { return ignore; }
    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    template <typename F>
    static void Reflect(F& f) {
        f("ignoreLayout", &LayoutElement::ignore);
        f("minWidth", &LayoutElement::minWidthValue);
        f("minHeight", &LayoutElement::minHeightValue);
        f("preferredWidth", &LayoutElement::preferredWidthValue);
        f("preferredHeight", &LayoutElement::preferredHeightValue);
        f("flexibleWidth", &LayoutElement::flexibleWidthValue);
        f("flexibleHeight", &LayoutElement::flexibleHeightValue);
        f("layoutPriority", &LayoutElement::priority);
    }
};

}  // namespace engine
