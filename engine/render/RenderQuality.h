#pragma once
// How much the renderer spends on a frame's looks, one setting for the whole program, read by
// the renderer at every frame (a change shows in the next one). Standard is what a frame
// costs by default; High smooths edges with multisampling, draws shadows from a map of twice
// the texels across, and draws the renderers marked as detail (scenery that only adds
// density, MeshRenderer::detail).
namespace engine {

enum class RenderQualityLevel { Standard, High };

struct RenderQualityParams {
    int msaaSamples = 0;       // samples a pixel; 0: none
    int shadowMapSize = 1024;  // texels across the shadow map
    bool drawDetail = false;   // renderers marked as detail are drawn and cast shadows
};

class RenderQuality {
public:
    static RenderQualityLevel level();
    static void SetLevel(RenderQualityLevel level);
    // What the current level asks of the renderer.
    static const RenderQualityParams& params();
    static const RenderQualityParams& ParamsFor(RenderQualityLevel level);
};

}  // namespace engine
