#pragma once
// Tween shortcuts for UI widgets. Each tween has the widget as its target (Tween::Kill(widget)
// stops it) and dies with it. Fades move only the alpha; UI tweens usually run on real time
// (SetUpdate(true)) so panels animate while the game is paused.
#include "engine/anim/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

Tween TweenAnchoredPosition(RectTransform* r, Vector2 end, float seconds);
Tween TweenAnchoredPositionX(RectTransform* r, float x, float seconds);
Tween TweenAnchoredPositionY(RectTransform* r, float y, float seconds);
Tween TweenSizeDelta(RectTransform* r, Vector2 end, float seconds);
Tween TweenFade(Graphic* g, float alpha, float seconds);  // images and texts
Tween TweenFade(CanvasGroup* g, float alpha, float seconds);
Tween TweenColor(Graphic* g, Color end, float seconds);
Tween TweenFillAmount(Image* i, float end, float seconds);
Tween TweenSliderValue(Slider* s, float end, float seconds);  // notifies onValueChanged as it moves

}  // namespace engine
