#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its rectangle is the screen
// size divided by the scale factor (from a CanvasScaler beside it), and one canvas unit is
// scale-factor pixels. A camera-space canvas is laid out the same way and drawn after its
// camera; a world-space canvas keeps the rectangle it is given. Canvases draw in rising
// sorting order; the pointer reaches the highest first.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class GameObject;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<GameObject> worldCamera;   // the camera a camera-space canvas draws after
    float planeDistance = 100;     // (m) kept for camera-space canvases
    bool overrideSorting = false;  // a nested canvas with its own sorting order

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    // Places the root rectangle for the current screen and scaler now.
    void Refresh();
    // The sorting order this canvas draws with (its own, or its root canvas's).
    int effectiveSortingOrder() const;

    // Places every root canvas and brings its layout up to date now.
    static void ForceUpdateCanvases();
    // The layout of the tree below a root canvas.
    CanvasLayout& layout() { return layout_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <typename F>
    static void Reflect(F& f) {
        f("renderMode", &Canvas::renderMode);
        f("sortingOrder", &Canvas::sortingOrder);
        f("worldCamera", &Canvas::worldCamera);
        f("planeDistance", &Canvas::planeDistance);
        f("overrideSorting", &Canvas::overrideSorting);
    }

private:
    float scaleFactor_ = 1;
    CanvasLayout layout_;
};

}  // namespace engine

KS_ENUM_NAMES(engine::CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
