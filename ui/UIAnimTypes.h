#pragma once
// The vocabulary of animated UI elements: where an element is in its show/hide cycle, how it
// comes and goes, where it comes from and goes to, and whether it counts as a screen or a popup.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Base {

enum class UIAnimStatus : std::int32_t { IsHide = 0, IsShowing = 1, IsHiding = 2, IsShow = 3 };
enum class AnimType : std::int32_t { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };
enum class MovePosition : std::int32_t {
    ParentPosition = 0,
    TopScreenEdge = 1,
    RightScreenEdge = 2,
    BottomScreenEdge = 3,
    LeftScreenEdge = 4,
};
enum class NavigationType : std::int32_t { None = 0, Screen = 1, Popup = 2 };

}  // namespace Base

KS_ENUM_NAMES(Base::UIAnimStatus, "IsHide", "IsShowing", "IsHiding", "IsShow");
KS_ENUM_NAMES(Base::AnimType, "None", "SlideIn", "SlideOut", "FadeIn", "FadeOut");
KS_ENUM_NAMES(Base::MovePosition, "ParentPosition", "TopScreenEdge", "RightScreenEdge",
              "BottomScreenEdge", "LeftScreenEdge");
KS_ENUM_NAMES(Base::NavigationType, "None", "Screen", "Popup");
