/*
 * Keeps one current quality level and maps it to constant parameter records. A reference taken
 * from params() before SetLevel still describes the old level, so callers ask again.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

namespace {
RenderQualityLevel g_level = RenderQualityLevel::Standard;
constexpr RenderQualityParams kStandard{0, 1024, false};
constexpr RenderQualityParams kHigh{4, 2048, true};
}  // namespace

RenderQualityLevel RenderQuality::level() { return g_level; }

void RenderQuality::SetLevel(RenderQualityLevel level) { g_level = level; }

const RenderQualityParams& RenderQuality::params() { return ParamsFor(g_level); }

const RenderQualityParams& RenderQuality::ParamsFor(RenderQualityLevel level) {
    return level == RenderQualityLevel::High ? kHigh : kStandard;
}

}  // namespace engine
