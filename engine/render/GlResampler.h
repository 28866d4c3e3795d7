#pragma once
// The GPU side of BilinearResample.h: the pixels are uploaded as a texture, drawn with the
// linear filter and clamp-to-edge over a temporary render target of the new size and read back.
// The program lives as long as this object; the source texture and the target only for one
// call. Every call needs the context it was first used with current, and leaves the GL state
// the renderer relies on (bindings, viewport, enables, pixel store) as it found it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GlResampler {
public:
    GlResampler() = default;
    ~GlResampler();  // with its context current
    GlResampler(const GlResampler&) = delete;
    GlResampler& operator=(const GlResampler&) = delete;

    // `dst` becomes dstWidth x dstHeight RGBA8, rows from the top. False with the reason (and
    // `dst` untouched) on bad sizes, a size the driver cannot make, or a GL error.
    bool Resample(std::span<const std::uint8_t> src, int srcWidth, int srcHeight, int dstWidth, int dstHeight,
                  std::vector<std::uint8_t>& dst, std::string& error);

private:
    bool Init(std::string& error);

    unsigned program_ = 0, vao_ = 0, sampler_ = 0;
    int targetSizeLoc_ = -1;
    std::string initError_;  // a program that failed once is not tried again
};

}  // namespace engine
