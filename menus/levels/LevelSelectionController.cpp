/*
 * Prepares the level items when the list is enabled and arbitrates between scrolling and zooming
 * in each Update. A pinch moves the map's pivot under the fingers once, at its start, and EndZoom
 * moves it back to the centre. The map's scale is not set here: this code only switches
 * leanPinchScale on and off. The corner markers made in Start supply the isAtEdge flags that
 * Update reads to block zooming out.
 */
#include "menus/levels/LevelSelectionController.h"

#include <algorithm>
#include <cmath>

#include "data/Progress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/levels/CameraEdgeController.h"
#include "menus/levels/LevelItem.h"
#include "menus/widgets/PinchScale.h"
#include "menus/widgets/ScrollRectController.h"
#include "menus/widgets/TouchGestures.h"

// Null and items already listed are ignored, so adding the same item twice is harmless.
void LevelSelectionController::AddLevelItem(LevelItem* item) {
    if (!item) return;
    for (auto& i : levelItems)
        if (i.get() == item) return;
    levelItems.emplace_back(item);
}

void LevelSelectionController::RemoveLevelItem(LevelItem* item) {
    std::erase_if(levelItems, [item](const engine::Ref<LevelItem>& i) { return i.get() == item; });
}

LevelItem* LevelSelectionController::SnapItem() const {
    // The next level, or the last one once every level is done: levels count from 1, so the
    // last item's number is the number of items.
    int last = 0;
    for (const auto& i : levelItems)
        if (i) last = std::max(last, i->levelIndex);
    // With 20 items and a next level of 21, t is 20. An empty list leaves last at 0 and gives null
    // below.
    const int t = std::min(data::Progress::HighestUnlocked(), last);
    for (const auto& i : levelItems)
        if (i && i->levelIndex == t) return i.get();
    return nullptr;
}

void LevelSelectionController::OnEnable() {
    for (auto& item : levelItems)
        if (item) item->Init();
    const int next = data::Progress::HighestUnlocked();
    // Compares with the unclamped next level, unlike SnapItem: when next lies beyond the last
    // item, no border is lit although the view still snaps to the last item.
    for (auto& item : levelItems)
        if (item) item->ActiveSelectingBorder(item->levelIndex == next);
    LevelItem* target = SnapItem();
    // Keys and the pad start where the view snaps to.
    for (auto& item : levelItems)
        if (item && item->btn) item->btn->preferFocus = item.get() == target;
    if (target && scrollRectController)
        scrollRectController->StartSnap(target->gameObject()->GetComponent<engine::RectTransform>(), false);
}

void LevelSelectionController::Start() { CreateCornerMarkers(); }

void LevelSelectionController::CreateCornerMarkers() {
    // The flag is set only once a camera is there, so a call without one can be repeated later,
    // while a second successful call adds no further markers.
    if (markersMade_ || !uiCamera) return;
    markersMade_ = true;
    const float w = static_cast<float>(uiCamera->pixelWidth());
    const float h = static_cast<float>(uiCamera->pixelHeight());
    const struct {
        const char* name;
        float x, y;
    } corners[] = {{"leftBottom", 0, 0}, {"leftTop", 0, h}, {"rightTop", w, h}, {"rightBottom", w, 0}};
    for (const auto& c : corners) {
        engine::Vector3 p = uiCamera->ScreenToWorldPoint({c.x, c.y, uiCamera->nearClipPlane});
        // The corner is taken on the near plane, then flattened onto the plane z = 0.
        p.z = 0;
        engine::GameObject* marker = engine::GameObject::Create(c.name, transform());
        marker->transform()->SetPosition(p);
        auto* edge = marker->AddComponent<CameraEdgeController>();
        edge->uiCamera = uiCamera;
        cameraEdgeControllers.emplace_back(edge);
    }
}

void LevelSelectionController::Update() {
    const auto fingers = TouchGestures::Fingers();
    // A second finger stops the scrolling, so that a pinch does not drag the list as well.
    if (scrollRectController) scrollRectController->EnableScroll(fingers.size() < 2);
    if (fingers.size() >= 2) {
        const float s = TouchGestures::PinchScale(fingers);
        const bool cornerAtEdge = std::any_of(cameraEdgeControllers.begin(), cameraEdgeControllers.end(),
                                              [](const auto& c) { return c && c->isAtEdge; });
        // A scale below 1 means the fingers are closing. Returning here keeps a blocked pinch from
        // starting a zoom; a zoom already running stays marked as such until the fingers lift.
        if (s < 1.0f && cornerAtEdge) {
            if (leanPinchScale) leanPinchScale->SetEnabled(false);
            return;
        }
        if (leanPinchScale) leanPinchScale->SetEnabled(true);
        // The pivot is chosen once per pinch. Without this return it would follow the fingers'
        // centre in every frame.
        if (isZooming) return;
        if (scrollRectController) scrollRectController->EnableScroll(false);
        if (!map) return;
        const engine::Vector2 local = map->WorldToLocal(TouchGestures::ScreenCenter(fingers));
        const engine::Vector2 size = map->rect().size();
        // Guards the divisions below; since isZooming is still false, the next frame tries again.
        if (size.x <= 0 || size.y <= 0) return;
        isZooming = true;
        // The offset is taken from the centre as a share of the size: x = 50 on a width of 200
        // gives 0.75, x = -50 gives 0.25. This relies on the pivot being back at 0.5 when a pinch
        // starts, which EndZoom sees to.
        const float px = 0.5f + std::copysign(std::abs(local.x / size.x), local.x);
        const float py = 0.5f + std::copysign(std::abs(local.y / size.y), local.y);
        map->SetPivot({px, py});
    } else if (isZooming) {
        EndZoom();
    }
}

// Runs in the first Update with fewer than two fingers after a zoom. It also re-enables
// leanPinchScale, which the edge check may have switched off during the pinch.
void LevelSelectionController::EndZoom() {
    if (leanPinchScale) leanPinchScale->SetEnabled(true);
    if (scrollRectController) scrollRectController->EnableScroll(true);
    if (map) map->SetPivot({0.5f, 0.5f});
    isZooming = false;
}
