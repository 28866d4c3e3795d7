#pragma once
// The screen as the UI sees it: size in pixels and the safe area (the part not covered by
// notches and rounded corners), both with y up from the lower-left corner.
#include "engine/ui/UiRect.h"

namespace engine {

class UiScreen {
public:
    static Vector2 size();
    static UiRect safeArea();
};

}  // namespace engine
