#pragma once
// Base of everything the UI draws: a colour, whether it catches the pointer, and the
// triangles it contributes inside its rectangle. Selectables tint it with a second colour
// that can fade over real time.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;
struct UiTexture;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // the pointer stops here (and reaches the widgets above)

    const Color& GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Local-space triangles with vertex colours already multiplied by color.
    virtual void PopulateMesh(UiMesh& mesh);
    // The texture the triangles sample; null draws untextured (white).
    virtual const UiTexture* mainTexture() const { return nullptr; }
    // Whether a screen point (pixels, y up) hits this graphic.
    virtual bool Raycast(Vector2 screenPoint) const;

    // The selection tint: fades from the current tint to target over duration seconds.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale);
    Color tint() const;

    template <typename F>
    static void Reflect(F& f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    Color32 VertexColor() const { return Color32::From(color); }

private:
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeRealtime_ = true;
};

}  // namespace engine
