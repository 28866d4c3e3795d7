#pragma once
// The level list: every LevelItem is set up from the progress each time the list is enabled,
// the view snaps to the next level to play, and two fingers zoom the map panel around their
// centre. Zooming out stops once a corner of the view reaches the map's edge.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class CameraEdgeController;
class LevelItem;
class PinchScale;
class ScrollRectController;

class LevelSelectionController : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::RectTransform> map;  // the zoomable content
    bool isZooming = false;
    engine::Ref<ScrollRectController> scrollRectController;
    std::vector<engine::Ref<LevelItem>> levelItems;
    std::vector<engine::Ref<CameraEdgeController>> cameraEdgeControllers;
    engine::Ref<PinchScale> leanPinchScale;

    void AddLevelItem(LevelItem* item);
    void RemoveLevelItem(LevelItem* item);

    // Creates the four corner markers at the UI camera's screen corners.
    void CreateCornerMarkers();
    // The item the view snaps to for this progress (null when there is none).
    LevelItem* SnapItem() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("uiCamera", &LevelSelectionController::uiCamera);
        f("map", &LevelSelectionController::map);
        f("scrollRectController", &LevelSelectionController::scrollRectController);
        f("levelItems", &LevelSelectionController::levelItems);
        f("leanPinchScale", &LevelSelectionController::leanPinchScale);
    }

private:
    void EndZoom();
    bool markersMade_ = false;
};
