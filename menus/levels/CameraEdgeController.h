#pragma once
// A corner of the UI camera's view. After each frame's update it looks straight ahead from
// its corner and notes whether an object tagged "UICameraEdge" lies there: the zoomable map
// keeps such objects just outside its borders, so a corner that sees one has reached the edge
// of the map.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class CameraEdgeController : public engine::Behaviour {
public:
    static constexpr const char* kEdgeTag = "UICameraEdge";

    bool isAtEdge = false;
    engine::Ref<engine::Camera> uiCamera;

    // One look: no hit clears the flag, an edge object sets it, anything else leaves it.
    void Look();
    void LateUpdate() override { Look(); }
};
