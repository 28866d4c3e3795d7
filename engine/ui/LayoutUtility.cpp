/*
 * Works out how large an object wants to be along one axis by polling the layout elements among
 * its components. Minimum, preferred and flexible size are settled independently, so different
 * components can win each of them. The single-size queries share one template, while GetSizes
 * applies the same rule to all three in one pass; a change to the rule has to be made in both
 * places or the two will disagree. Axis 0 is horizontal, and other values are treated as vertical.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
// Elements given as (priority, value) of (0, 50), (1, 30) and (1, 40) yield 40: 30 replaces 50 on
// priority, then 40 beats 30 as the larger of equals. The fallback is returned when no element has
// an opinion.
template <typename Getter>
float LayoutProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect) return 0;
    float best = fallback;
    int bestPriority = -1000000;
    for (auto& c : rect->gameObject()->components()) {
        if (!LayoutUtility::Participates(c.get())) continue;
        auto* e = UiCast<ILayoutElement>(c.get());
        if (!e) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    LayoutSizes out;
    if (!rect) return out;
    // Per property: the highest priority with an opinion wins, the largest among equals.
    float best[3] = {0, 0, 0};
    int priority[3] = {-1000000, -1000000, -1000000};
    for (auto& c : rect->gameObject()->components()) {
        if (!Participates(c.get())) continue;
        auto* e = UiCast<ILayoutElement>(c.get());
        if (!e) continue;
        float v[3] = {axis == 0 ? e->minWidth() : e->minHeight(),
                      axis == 0 ? e->preferredWidth() : e->preferredHeight(),
                      axis == 0 ? e->flexibleWidth() : e->flexibleHeight()};
        int p = e->layoutPriority();
        for (int k = 0; k < 3; ++k) {
            // A negative value means no opinion, so a high-priority element can set one property
            // and leave the others to lower ones.
            if (v[k] < 0) continue;
            if (p > priority[k]) {
                best[k] = v[k];
                priority[k] = p;
            } else if (p == priority[k] && v[k] > best[k]) {
                best[k] = v[k];
            }
        }
    }
    out.min = best[0];
    // A minimum of 80 with a preferred size of 50 reports 80 for both.
    out.preferred = std::max(best[0], best[1]);
    out.flexible = best[2];
    return out;
}

bool LayoutUtility::Participates(const Component* c) {
    return c && c->alive() && c->enabled() && c->gameObject()->activeInHierarchy();
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? LayoutProperty(
                                 rect, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : LayoutProperty(
                                 rect, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
