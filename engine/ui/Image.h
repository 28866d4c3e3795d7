#pragma once
// A coloured rectangle, optionally showing a sprite: stretched, nine-sliced (corners keep
// their size) or filled (only a fraction is drawn: a bar growing from one side, or a pie
// sweeping around the centre). The sprite is named in files ("rounded:16", "icon:pause").
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal fills: 0 from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 left, 2 top, 3 right (Radial90: 0 lower-left, 1 upper-left, ...).

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // [0, 1]
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sliced: larger values give smaller corners

    // The sprite by name; empty draws a plain rectangle.
    const std::string& spriteName() const { return spriteName_; }
    void SetSprite(std::string_view name);
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const Sprite* sprite() const;
    void SetFillAmount(float amount);

    void PopulateMesh(UiMesh& mesh) override;
    const UiTexture* mainTexture() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    template <typename F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f("sprite", &Image::spriteName_);
        f("imageType", &Image::type);  // "type" names the component in files
        f("fillMethod", &Image::fillMethod);
        f("fillAmount", &Image::fillAmount);
        f("fillOrigin", &Image::fillOrigin);
        f("fillClockwise", &Image::fillClockwise);
        f("fillCenter", &Image::fillCenter);
        f("preserveAspect", &Image::preserveAspect);
        f("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    }

private:
    void Resolve() const;
    void Simple(UiMesh& mesh, UiRect r) const;
    void Sliced(UiMesh& mesh, UiRect r) const;
    void FilledBar(UiMesh& mesh, UiRect r) const;
    void FilledRadial(UiMesh& mesh, UiRect r) const;
    Vector2 UvAt(UiRect r, Vector2 p) const;

    std::string spriteName_;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool resolved_ = false;
};

}  // namespace engine

KS_ENUM_NAMES(engine::Image::Type, "Simple", "Sliced", "Filled");
KS_ENUM_NAMES(engine::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180",
              "Radial360");
