#pragma once
// How a surface looks: base colour and alpha, an optional texture (a Canvas2D texture, or a
// PNG under assets/ named by `texturePath`), an emissive colour added after lighting, and
// the queue it draws in. The renderer reads materials every frame, so a change is seen in
// the next frame. Materials named in scenes are shared: Material::Shared("Wheel") returns
// the one instance (loaded from assets/materials/Wheel.json when that file exists), so
// recolouring it recolours every renderer that uses it. A name is one material per assets
// folder: after Resources::SetRoot it is read from the new folder.
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/ProceduralTexture.h"

namespace engine {

enum class RenderQueue {
    Opaque,       // drawn first, front to back, writes depth
    Transparent,  // drawn after, back to front, blended with its alpha, no depth writes
};

class Material {
public:
    std::string name;
    Color color = Color::white();             // linear RGBA; alpha blends in the transparent queue
    Color emissive{0, 0, 0, 1};               // added to the lit colour (alpha unused)
    RenderQueue queue = RenderQueue::Opaque;
    bool additive = false;                    // transparent: adds its colour (light) instead of blending by alpha
    std::string texturePath;                  // "textures/checker" -> assets/textures/checker.png
    TextureHandle texture = 0;                // set directly, or loaded from texturePath on first draw
    bool lit = true;                          // false: colour as given, no light or shadow
    // A texture made at load from this description instead of a file (see ProceduralTexture.h);
    // it tiles and is mip-mapped.
    TexturePattern pattern;
    // (repeats per metre) > 0: the texture is laid on in world space, projected along the
    // face's main axis, so ground and props of any size show it at one scale; 0: mesh UVs.
    float uvScale = 0;
    float shininess = 0;                      // > 0: a per-pixel highlight (paint, metal), its sharpness

    template <typename F> static void Reflect(F& f) {
        f("name", &Material::name);
        f("color", &Material::color);
        f("emissive", &Material::emissive);
        f("queue", &Material::queue);
        f("additive", &Material::additive);
        f("texture", &Material::texturePath);
        f("lit", &Material::lit);
        f("pattern", &Material::pattern);
        f("uvScale", &Material::uvScale);
        f("shininess", &Material::shininess);
    }

    bool transparent() const { return queue == RenderQueue::Transparent; }
    // The texture to bind: makes the pattern or loads texturePath once (logging a missing file once), 0 for none.
    TextureHandle ResolveTexture();

    static std::shared_ptr<Material> Shared(const std::string& name);
    static std::shared_ptr<Material> FromJson(const Json& json, const std::string& label);
    // Forgets the shared materials (tests; scenes loaded later make new ones).
    static void ClearShared();

private:
    bool textureTried_ = false;
};

}  // namespace engine

KS_ENUM_NAMES(engine::RenderQueue, "opaque", "transparent");
