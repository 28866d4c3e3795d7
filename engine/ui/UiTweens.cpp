/*
 * Builds tweens for common widget properties from a getter, a setter and an end value. Each public
 * function supplies these to On, which handles a null widget and ties the tween to its target. The
 * lambdas hold plain pointers, so they depend on the tween ending with its widget.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
template <typename W, typename Get, typename Set, typename T>
Tween On(W* widget, Get get, Set set, T end, float seconds) {
    // A null widget gives an empty tween, and the lambdas that would dereference it are never
    // called.
    if (!widget) return {};
    // The cast passes the Object base, so the target is the same pointer whichever widget type the
    // tween was made from.
    return Tween::To(get, set, end, seconds).SetTarget(static_cast<Object*>(widget));
}
}  // namespace

Tween TweenAnchoredPosition(RectTransform* r, Vector2 end, float seconds) {
    return On(
        r, [r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
        end, seconds);
}

Tween TweenAnchoredPositionX(RectTransform* r, float x, float seconds) {
    return On(
        r, [r] { return r->anchoredPosition().x; },
        [r](float v) {
            // Reads y anew at each step, so an X and a Y tween can run together: from (10, 20),
            // moving x to 50 leaves y wherever the other tween has put it.
            r->SetAnchoredPosition({v, r->anchoredPosition().y});
        },
        x, seconds);
}

Tween TweenAnchoredPositionY(RectTransform* r, float y, float seconds) {
    return On(
        r, [r] { return r->anchoredPosition().y; },
        [r](float v) {
            r->SetAnchoredPosition({r->anchoredPosition().x, v});
        },
        y, seconds);
}

Tween TweenSizeDelta(RectTransform* r, Vector2 end, float seconds) {
    return On(
        r, [r] { return r->sizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, end, seconds);
}

Tween TweenFade(Graphic* g, float alpha, float seconds) {
    // Writes alpha alone, so colour changes made meanwhile to red, green and blue survive.
    return On(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, seconds);
}

Tween TweenFade(CanvasGroup* g, float alpha, float seconds) {
    return On(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
}

Tween TweenColor(Graphic* g, Color end, float seconds) {
    // Writes all four channels, alpha included, so a fade running on the same graphic competes
    // with it.
    return On(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, seconds);
}

Tween TweenFillAmount(Image* i, float end, float seconds) {
    // Goes through SetFillAmount, not the field, so whatever the setter does besides storing
    // happens at each step.
    return On(
        i, [i] { return i->fillAmount; }, [i](float f) { i->SetFillAmount(f); }, end, seconds);
}

Tween TweenSliderValue(Slider* s, float end, float seconds) {
    return On(
        s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, seconds);
}

}  // namespace engine
