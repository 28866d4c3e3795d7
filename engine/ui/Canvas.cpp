/*
 * Works out which canvas is the root of a hierarchy, its sorting order and its scale. Refresh does
 * the sizing, on Awake and on each enable, while UiSystem is told as canvases come and go.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Does not stop at the first hit, so the topmost canvas wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

RectTransform* Canvas::rectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    return rt;
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
    Refresh();
}

void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Find()) s->RemoveCanvas(this);
}

void Canvas::Refresh() {
    if (!isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) {
        // A nested canvas copies the root's last result, so the root has to be refreshed first.
        scaleFactor_ = isRootCanvas() ? 1.0f : rootCanvas()->scaleFactor_;
        return;
    }
    Vector2 screen = UiScreen::size();
    auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFor(screen) : 1.0f;
    // A 1920 by 1080 screen at scale 1.5 passes 1280 by 720 units, the centre (960, 540) and 1.5.
    rectTransform()->PlaceAsCanvasRoot(screen / scaleFactor_, screen * 0.5f, scaleFactor_);
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* s = UiSystem::Find()) s->UpdateLayout();
}

}  // namespace engine
