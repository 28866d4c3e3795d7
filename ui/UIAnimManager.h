#pragma once
// The UI root of a scene's animated elements (on the root of the menu's and the game's UI,
// never on a persistent object): it knows the root rectangle that off-screen positions are
// measured from, keeps the lists of screens and popups, and runs routines for code that has no
// component of its own. The newest manager wins: a previous manager's object is destroyed.
//
// The statics hold weak references: a destroyed element is skipped and dropped from the
// lists, and a root that is destroyed (or being destroyed) counts as missing.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "ui/UIAnimTypes.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Base {

class UIAnim;

class UIAnimManager : public engine::Behaviour {
public:
    static engine::Ref<UIAnimManager> instance;
    static engine::Ref<engine::GameObject> RootTransform;  // the root's object
    static engine::Ref<engine::GameObject>
        SafeAreaTransform;  // the root, or "SafeArea" without one
    static engine::Ref<engine::RectTransform>
        RootRectTransform;  // also the parent of ad containers
    static std::vector<engine::Ref<UIAnim>> ScreenList;
    static std::vector<engine::Ref<UIAnim>> PopupList;
    static engine::Vector2 startAnchoredPosition2D;  // added to the free coordinate; zero

    // The anchored position at which an element sits for a position: off the screen edge by
    // half the root plus the element's size up to its pivot, or the root's own place. Logs and
    // gives (0, 0) for a missing rectangle or a position there is none of.
    static engine::Vector2 GetPosBy(engine::RectTransform* rect, MovePosition position);
    // The live root rectangle: the static, else the live manager's own (null when neither).
    static engine::RectTransform* Root();
    // Runs the routine on the live manager; false (the routine is dropped) when there is none.
    static bool StartRoutine(engine::Routine routine);

    // Whether an element of the list other than `except` is showing (dropping destroyed ones).
    static bool AnyShowing(std::vector<engine::Ref<UIAnim>>& list, const UIAnim* except);
    static void AddOnce(std::vector<engine::Ref<UIAnim>>& list, UIAnim* anim);

    void Awake() override;

    template <typename F>
    static void Reflect(F&) {}
};

}  // namespace Base
