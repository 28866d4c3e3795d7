#pragma once
// What automatic layout asks of components. An element reports minimum, preferred and
// flexible sizes (negative: no opinion); a controller sets sizes and positions, first for the
// horizontal axis of the whole tree and then for the vertical one, so that heights may
// depend on widths (wrapped text).
#include <vector>

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Higher priority wins; among equals the largest value counts.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (fitters) size their own rectangle and run before group controllers.
    virtual bool selfController() const { return false; }
    // What the result depends on besides the sizes and rectangles of the elements laid out
    // (the controller's own settings, the screen's safe area), as numbers: the canvas lays
    // out again when one of them changes. A controller that leaves this out must call
    // LayoutRebuilder::MarkLayoutForRebuild when a setting changes.
    virtual void AppendLayoutKey(std::vector<float>& /*key*/) const {}
};

// Elements that a parent layout group leaves out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
