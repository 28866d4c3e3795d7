/*
 * A single ray of unlimited length along the transform's forward axis decides the flag, and only
 * the object it reports is examined.
 */
#include "menus/levels/CameraEdgeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

void CameraEdgeController::Look() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), transform()->forward(), engine::Mathf::Infinity, hit)) {
        isAtEdge = false;
        return;
    }
    if (engine::GameObject* go = hit.gameObject(); go && go->tag == kEdgeTag) isAtEdge = true;
}
