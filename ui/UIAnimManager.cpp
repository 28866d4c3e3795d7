/*
 * Holds the shared state that animated elements rely on: the current manager, the root they are
 * measured against and the lists of screens and popups. Awake claims these statics for the newest
 * manager, and GetPosBy turns an edge into an anchored position using the rectangle from Root. The
 * list helpers drop dead entries before they search, so an element doesn't have to remove itself
 * when destroyed. Each reference that may outlive its object goes through Live or LiveComponent
 * before it is relied on.
 */
#include "ui/UIAnimManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnim.h"

namespace Base {

engine::Ref<UIAnimManager> UIAnimManager::instance;
engine::Ref<engine::GameObject> UIAnimManager::RootTransform;
engine::Ref<engine::GameObject> UIAnimManager::SafeAreaTransform;
engine::Ref<engine::RectTransform> UIAnimManager::RootRectTransform;
std::vector<engine::Ref<UIAnim>> UIAnimManager::ScreenList;
std::vector<engine::Ref<UIAnim>> UIAnimManager::PopupList;
engine::Vector2 UIAnimManager::startAnchoredPosition2D;

namespace {
// Alive and not on its way out (Destroy takes effect at the end of the frame).
bool Live(const engine::GameObject* go) { return go && go->alive(); }
// A component counts only while its object does too, so one whose object is being destroyed reads
// as null.
template <typename T>
T* LiveComponent(const engine::Ref<T>& ref) {
    T* c = ref.get();
    return c && c->alive() && Live(c->gameObject()) ? c : nullptr;
}
}  // namespace

void UIAnimManager::Awake() {
    // The previous object is destroyed before the root checks below, so references into it no
    // longer count as live and move to this manager. A root that is still live elsewhere is kept.
    if (UIAnimManager* previous = LiveComponent(instance); previous && previous != this)
        engine::Destroy(previous->gameObject());
    instance = this;
    if (!Live(RootTransform.get())) RootTransform = gameObject();
    if (!LiveComponent(RootRectTransform))
        RootRectTransform = GetComponent<engine::RectTransform>();
    // The root itself is the first transform of its hierarchy.
    SafeAreaTransform =
        Live(RootTransform.get()) ? RootTransform.get() : engine::GameObject::Find("SafeArea");
}

engine::RectTransform* UIAnimManager::Root() {
    if (engine::RectTransform* r = LiveComponent(RootRectTransform)) return r;
    if (UIAnimManager* m = LiveComponent(instance)) return m->GetComponent<engine::RectTransform>();
    return nullptr;
}

engine::Vector2 UIAnimManager::GetPosBy(engine::RectTransform* rect, MovePosition position) {
    if (!rect) {
        engine::Log::Error(
            "[UIAnimaion] GetPosition: (no element) the element has no rectangle\n  at "
            "UIAnimManager::GetPosBy");
        return {};
    }
    engine::RectTransform* root = Root();
    const engine::UiRect r = rect->rect();
    const engine::UiRect world = root ? root->rect() : engine::UiRect{};
    const engine::Vector2 pivot = rect->pivot();
    // Distance from the root's centre to the element's pivot when it sits just outside. For a 1080
    // x 1920 root and a 400 x 200 element with pivot 0.5, x = 540 + 200 = 740 and y = 960 + 100 =
    // 1060, so the bottom edge gives (0, -1060) with a zero start position. Without a root only
    // the element's part remains: 200 and 100.
    const float x = world.width * 0.5f + r.width * pivot.x;
    const float y = world.height * 0.5f + r.height * pivot.y;
    const engine::Vector2 s = startAnchoredPosition2D;
    switch (position) {
        case MovePosition::ParentPosition: {
            if (!root) return {};
            // A root canvas's anchored position is where it stands on the screen (its centre in
            // pixels), no place for an element inside it: there the root's place is its centre.
            const engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
            if (canvas && canvas->isRootCanvas()) return {};
            return root->anchoredPosition();
        }
        case MovePosition::TopScreenEdge:
            return {s.x, y};
        case MovePosition::RightScreenEdge:
            return {x, s.y};
        case MovePosition::BottomScreenEdge:
            return {s.x, -y};
        case MovePosition::LeftScreenEdge:
            return {-x, s.y};
    }
    // Each named MovePosition returns inside the switch, so only a number outside the enum, such
    // as 5, gets here.
    engine::Log::Error(
        "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!");
    return {};
}

bool UIAnimManager::StartRoutine(engine::Routine routine) {
    UIAnimManager* m = LiveComponent(instance);
    if (!m) return false;
    m->StartCoroutine(std::move(routine));
    return true;
}

// Only IsShowing counts, so an element that is fully shown or on its way out doesn't block a new
// one. The caller passes itself as the exception because it may still be listed from an earlier
// show.
bool UIAnimManager::AnyShowing(std::vector<engine::Ref<UIAnim>>& list, const UIAnim* except) {
    std::erase_if(list, [](const engine::Ref<UIAnim>& a) { return !LiveComponent(a); });
    return std::any_of(list.begin(), list.end(), [except](const engine::Ref<UIAnim>& a) {
        return a.get() != except && a->status() == UIAnimStatus::IsShowing;
    });
}

// Entries are compared by identity, so showing the same element again keeps one entry. Hiding
// doesn't take it out; the clean-up here and in AnyShowing drops it once it is dead.
void UIAnimManager::AddOnce(std::vector<engine::Ref<UIAnim>>& list, UIAnim* anim) {
    std::erase_if(list, [](const engine::Ref<UIAnim>& a) { return !LiveComponent(a); });
    if (std::none_of(list.begin(), list.end(),
                     [anim](const engine::Ref<UIAnim>& a) { return a.get() == anim; }))
        list.emplace_back(anim);
}

}  // namespace Base
