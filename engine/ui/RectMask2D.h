#pragma once
// Clips the graphics below it to its rectangle, for drawing and for the pointer (a hidden
// item of a scroll view cannot be clicked).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class RectMask2D : public Component {
public:
    template <typename F>
    static void Reflect(F&) {}
};

}  // namespace engine
