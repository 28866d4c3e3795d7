#pragma once
// Bilinear resampling of RGBA8 pixels to another size, the same sampling the GPU's linear
// filter does when a texture is drawn over a whole target of the new size:
// - Pixel centres: target pixel (i, j) samples the source at
//       x = (i + 0.5) * srcWidth / dstWidth - 0.5,   y = (j + 0.5) * srcHeight / dstHeight - 0.5
//   in source pixel units, where source pixel (x, y) has its centre at (x, y). Equal sizes map
//   every pixel onto itself; an enlargement by two puts a quarter-pixel offset on each side.
// - Edges clamp: the neighbours outside the picture are the edge pixels themselves (the GPU's
//   clamp-to-edge), so nothing from the opposite side or a border colour bleeds in.
// - The four neighbours are weighted by the fractional parts, every channel alike, alpha
//   included (straight, not premultiplied: what the drawing samples too); the bytes are taken
//   as they are (no sRGB decoding) and the result is rounded to the nearest byte.
// - Plain bilinear: a reduction by more than two skips source pixels (no averaging of the
//   whole footprint), as the GPU filter without mipmaps does.
// Rows run from the top on both sides; the GPU path (RenderSystem::ResampleOnGpu) gives the
// same bytes within 2 per channel (its filter weights have fewer bits).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The largest side either size may have (what every OpenGL 3.3 driver takes, 1 GiB of pixels).
inline constexpr int kMaxResampleSide = 16384;

// Why these sizes cannot be resampled ("" when they can): a side that is not positive or above
// kMaxResampleSide, or pixels that are not width x height x 4 bytes.
std::string ResampleInputError(std::size_t srcBytes, int srcWidth, int srcHeight, int dstWidth, int dstHeight);

// `dst` becomes dstWidth x dstHeight RGBA8. False (with `error` set, `dst` untouched) when
// ResampleInputError finds fault.
bool ResampleBilinear(std::span<const std::uint8_t> src, int srcWidth, int srcHeight, int dstWidth,
                      int dstHeight, std::vector<std::uint8_t>& dst, std::string* error = nullptr);

}  // namespace engine
