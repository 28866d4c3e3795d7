#include "data/LevelData.h"

#include <cmath>
#include <cstdint>

namespace Base {

int LevelData::processComplete() const {
    // The step times the level is an integer product (wrapping like the stored ints), then
    // scaled as a float and floored.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(processStep) *
                                                   static_cast<std::uint32_t>(level()));
    const float scaled = std::floor(processScale * static_cast<float>(product));
    std::int32_t extra;
    if (!(scaled > -2147483648.0f))
        extra = INT32_MIN;  // also NaN
    else if (scaled >= 2147483648.0f)
        extra = INT32_MAX;
    else
        extra = static_cast<std::int32_t>(scaled);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(processBase) +
                                     static_cast<std::uint32_t>(extra));
}

void LevelData::LevelUp() {
    if (!isLevelUp()) return;
    process -= static_cast<float>(processComplete());
    level_ = level() + 1;
}

}  // namespace Base
