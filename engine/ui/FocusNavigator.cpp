#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A widget without a rectangle yields (0, 0). IsReachable turns such widgets away, so the centres
// compared in Move are real ones.
Vector2 CenterOf(Selectable* s) {
    auto* rt = s->gameObject()->GetComponent<RectTransform>();
    return rt ? rt->worldRect().center() : Vector2{};
}

bool IsInside(Transform* t, Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// An inactive object ends the walk for its whole subtree, since nothing below it can be active in
// the hierarchy. A widget closed to navigation is left out, but its children are still visited.
void Collect(Transform* t, std::vector<Selectable*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (auto* s = t->gameObject()->GetComponent<Selectable>();
        s && s->navigation != Selectable::Navigation::None)
        out.push_back(s);
    for (Transform* child : t->children()) Collect(child, out);
}

// The scroll view whose content holds the widget, if any.
ScrollRect* EnclosingScrollView(Selectable* s) {
    for (Transform* t = s->transform()->parent(); t; t = t->parent()) {
        auto* view = t->gameObject()->GetComponent<ScrollRect>();
        // Sitting below the view is not enough: a scrollbar beside the content belongs to the view
        // but does not scroll with it, so the widget must be under content.
        if (view && view->isActiveAndEnabled() && view->content &&
            IsInside(s->transform(), view->content->transform()))
            return view;
    }
    return nullptr;
}

// Where a press on the widget would land now: its centre, or for a widget scrolled out of
// its view the nearest point of the view.
Vector2 PressPoint(Selectable* s, ScrollRect* view) {
    Vector2 c = CenterOf(s);
    if (!view) return c;
    RectTransform* port =
        view->viewport ? view->viewport.get() : view->gameObject()->GetComponent<RectTransform>();
    if (!port) return c;
    const UiRect r = port->worldRect();
    // The point stays one unit inside the edges so the hit test lands in the view: with a view
    // from x = 0 to 200, a centre at 350 becomes 199. The inner max keeps the upper bound from
    // falling below the lower one in a tiny view, which std::clamp does not allow.
    return {std::clamp(c.x, r.x + 1, std::max(r.x + 1, r.xMax() - 1)),
            std::clamp(c.y, r.y + 1, std::max(r.y + 1, r.yMax() - 1))};
}

bool AnyPadButtonDown(const char* name) {
    for (int pad = 0; pad < Input::gamepadCount(); ++pad)
        if (Input::GetGamepadButtonDown(pad, name)) return true;
    return false;
}

}  // namespace

// Clearing the held direction makes a stick that is still pushed when the component is enabled
// again count as a new push.
void FocusNavigator::OnDisable() {
    if (highlight) highlight->gameObject()->SetActive(false);
    stickHeld_ = {};
}

Selectable* FocusNavigator::focused() const { return focused_.get(); }

bool FocusNavigator::IsReachable(Selectable* s) const {
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    if (s->navigation == Selectable::Navigation::None) return false;
    if (!s->gameObject()->GetComponent<RectTransform>()) return false;
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    // In a scroll view it is enough that the view itself is open to the pointer there.
    ScrollRect* view = EnclosingScrollView(s);
    GameObject* top = es->RaycastTop(PressPoint(s, view));
    // Walking up from the hit object also accepts hits on the widget's children, such as a label
    // or the highlight parented to it.
    return top && IsInside(top->transform(), view ? view->transform() : s->transform());
}

std::vector<Selectable*> FocusNavigator::Reachable() const {
    // The checks below read rectangles, so pending layout changes have to be applied first.
    UiSystem::Get().UpdateLayout();
    std::vector<Selectable*> all;
    Collect(transform(), all);
    std::vector<Selectable*> out;
    for (Selectable* s : all)
        if (IsReachable(s)) out.push_back(s);
    return out;
}

void FocusNavigator::Focus(Selectable* widget) {
    focused_ = widget;
    if (widget) {
        if (ScrollRect* view = EnclosingScrollView(widget))
            if (auto* rect = widget->gameObject()->GetComponent<RectTransform>())
                view->ScrollIntoView(*rect, highlightPadding);
        // Clearing the focus leaves this value alone, which is how Move knows where a lost focus
        // was.
        lastCenter_ = CenterOf(widget);
        hasLastCenter_ = true;
    }
    PlaceHighlight();
}

bool FocusNavigator::Move(Vector2 direction) {
    std::vector<Selectable*> candidates = Reachable();
    if (candidates.empty()) {
        Focus(nullptr);
        return false;
    }
    Selectable* current = focused_.get();
    // A focused widget that is no longer a candidate cannot anchor the move; lastCenter_ stands in
    // for it below.
    if (current && std::find(candidates.begin(), candidates.end(), current) == candidates.end()) current = nullptr;
    // Reading order: the top row first, left to right within it.
    const auto readingOrder = [](Selectable* a, Selectable* b) {
        Vector2 ca = CenterOf(a), cb = CenterOf(b);
        // Centres within 1 unit of height count as one row, so a tiny offset does not upset the
        // left-to-right order.
        if (std::abs(ca.y - cb.y) > 1) return ca.y > cb.y;
        return ca.x < cb.x;
    };
    if (!current) {
        // A screen's own choice of where the focus starts comes first.
        std::vector<Selectable*> preferred;
        for (Selectable* c : candidates)
            if (c->preferFocus) preferred.push_back(c);
        if (!preferred.empty()) {
            Focus(*std::min_element(preferred.begin(), preferred.end(), readingOrder));
            return true;
        }
    }
    if (!current && !hasLastCenter_) {
        Focus(*std::min_element(candidates.begin(), candidates.end(), readingOrder));
        return true;
    }
    const Vector2 from = current ? CenterOf(current) : lastCenter_;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len <= 0) return false;
    const Vector2 dir{direction.x / len, direction.y / len};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* c : candidates) {
        if (c == current) continue;
        Vector2 d = CenterOf(c);
        d = {d.x - from.x, d.y - from.y};
        // The dot and cross products split the offset into distance along the direction and
        // distance to its side. Moving right, an offset of (100, 0) scores 100 and (60, 50) scores
        // 60 + 2 * 50 = 160, so the farther widget in the same row wins.
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Only widgets within 45 degrees of the direction; a lost focus comes back at the
        // nearest widget in any direction.
        if (current && (along <= 1 || across > along)) continue;
        // Off-axis distance counts double so the move keeps to its row or column.
        const float score = current ? along + 2 * across : std::sqrt(d.x * d.x + d.y * d.y);
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    // With nothing ahead, as at the edge of a screen, the focus stays where it is and the call
    // still returns true.
    if (!best) return current != nullptr;
    Focus(best);
    return true;
}

bool FocusNavigator::Submit() {
    Selectable* s = focused_.get();
    // Tested again here because Submit is public and the widget may have been covered or disabled
    // since the last Update.
    if (!s || !IsReachable(s)) return false;
    if (ScrollRect* view = EnclosingScrollView(s))
        if (auto* rect = s->gameObject()->GetComponent<RectTransform>())
            view->ScrollIntoView(*rect, highlightPadding);
    EventSystem::Click(s->gameObject());
    return true;
}

void FocusNavigator::PlaceHighlight() {
    if (!highlight) return;
    Selectable* s = focused_.get();
    GameObject* h = highlight->gameObject();
    if (!s) {
        h->SetActive(false);
        // Taking the highlight back under this object frees it from the widget it last marked.
        if (h->transform()->parent() != transform()) h->transform()->SetParent(transform(), false);
        return;
    }
    // As a child of the widget the highlight moves and scrolls with it. Stretched anchors with
    // offsets of -6 and 6 give a 100 by 30 widget a highlight of 112 by 42.
    h->transform()->SetParent(s->transform(), false);
    highlight->SetAnchorMin({0, 0});
    highlight->SetAnchorMax({1, 1});
    highlight->SetOffsetMin({-highlightPadding, -highlightPadding});
    highlight->SetOffsetMax({highlightPadding, highlightPadding});
    h->SetActive(true);
}

Vector2 FocusNavigator::ReadStick() const {
    Vector2 best{};
    for (int pad = 0; pad < Input::gamepadCount(); ++pad) {
        // The stick's +y is down; the focus moves with +y up.
        Vector2 v{Input::GetGamepadAxis(pad, "leftx"), -Input::GetGamepadAxis(pad, "lefty")};
        // Each axis keeps its strongest deflection over the pads, so x and y may come from
        // different ones.
        if (std::abs(v.x) > std::abs(best.x)) best.x = v.x;
        if (std::abs(v.y) > std::abs(best.y)) best.y = v.y;
    }
    // One axis at a time: the stronger one.
    if (std::abs(best.x) >= std::abs(best.y)) {
        // Results are exactly 0, 1 or -1, which lets Update compare directions with !=. A tie goes
        // to the horizontal axis: (0.6, 0.6) gives {1, 0}.
        return std::abs(best.x) >= stickThreshold ? Vector2{best.x > 0 ? 1.f : -1.f, 0} : Vector2{};
    }
    return std::abs(best.y) >= stickThreshold ? Vector2{0, best.y > 0 ? 1.f : -1.f} : Vector2{};
}

void FocusNavigator::Update() {
    // A focused widget that went away (hidden, covered, destroyed) gives up the focus.
    if (focused_ && !IsReachable(focused_.get())) Focus(nullptr);
    else if (!focused_ && highlight && highlight->gameObject()->activeSelf()) PlaceHighlight();

    Vector2 step{};
    if (Input::GetKeyDown("up") || AnyPadButtonDown("dpup")) step = {0, 1};
    else if (Input::GetKeyDown("down") || AnyPadButtonDown("dpdown")) step = {0, -1};
    else if (Input::GetKeyDown("left") || AnyPadButtonDown("dpleft")) step = {-1, 0};
    else if (Input::GetKeyDown("right") || AnyPadButtonDown("dpright")) step = {1, 0};

    const Vector2 stick = ReadStick();
    if (stick.x != stickHeld_.x || stick.y != stickHeld_.y) {
        stickHeld_ = stick;
        stickTimer_ = repeatDelay;
        if (stick.x != 0 || stick.y != 0) step = stick;
    } else if (stick.x != 0 || stick.y != 0) {
        stickTimer_ -= Time::unscaledDeltaTime();
        if (stickTimer_ <= 0) {
            stickTimer_ += repeatInterval;
            step = stick;
        }
    }
    if (step.x != 0 || step.y != 0) Move(step);

    if (Input::GetKeyDown("enter") || Input::GetKeyDown("space") || AnyPadButtonDown("a")) Submit();
    if ((Input::GetKeyDown(Input::kBackKey) || AnyPadButtonDown("b")) && !CoveredByAnother()) Back();
}

bool FocusNavigator::CoveredByAnother() const {
    // The back key belongs to the screen on top: when the middle of this one is covered by a
    // screen with a navigator of its own (a form over the game), that one takes it.
    auto* rect = gameObject()->GetComponent<RectTransform>();
    EventSystem* es = EventSystem::current();
    if (!rect || !es) return false;
    UiSystem::Get().UpdateLayout();
    GameObject* top = es->RaycastTop(rect->worldRect().center());
    if (!top || IsInside(top->transform(), transform())) return false;
    for (Transform* t = top->transform(); t; t = t->parent())
        if (auto* other = t->gameObject()->GetComponent<FocusNavigator>();
            other && other != this && other->isActiveAndEnabled())
            return true;
    return false;
}

}  // namespace engine
