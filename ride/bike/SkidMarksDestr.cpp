/*
 * Books the mark's destruction at start, then fades it: at 60 frames a second the defaults take
 * 180 * 0.001 = 0.18 off its alpha.
 */
#include "ride/bike/SkidMarksDestr.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void SkidMarksDestr::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) skidMat = renderer->ownMaterial();
    engine::Destroy(gameObject(), static_cast<float>(destoryThisTime));
}

void SkidMarksDestr::Update() {
    if (skidMat) skidMat->color.a -= alphaFade;
}
