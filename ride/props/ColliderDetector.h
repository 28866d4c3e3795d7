#pragma once
// A touch highlighter for world objects with a label: while the pointer is pressed, a ray
// from this object along its forward direction that hits a collider on an object of the
// same name tints the label's image and text green; on release they get their own colours
// back.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ColliderDetector : public engine::Behaviour {
public:
    engine::LayerMask layerMask = engine::LayerMask::Everything();
    engine::Ref<engine::BoxCollider> box;  // its own box, when set in the scene
    static constexpr engine::Color kPressedColor{0, 1, 0, 1};

    void Start() override;
    void FixedUpdate() override;

    bool highlighted() const { return highlighted_; }

    template <typename F> static void Reflect(F& f) {
        f("layerMask", &ColliderDetector::layerMask);
        f("box", &ColliderDetector::box);
    }

private:
    void Tint(bool pressed);
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Text> text_;
    engine::Color imageColor_, textColor_;
    bool highlighted_ = false;
};
