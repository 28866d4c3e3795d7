/*
 * Runs one side effect when an animator state is left, chosen by the number set on that state;
 * numbers without a case do nothing.
 */
#include "ride/hud/animBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "flow/SceneFlow.h"
#include "ride/session/GameManager.h"

namespace {

// A null object or one with too few children is skipped: index 1 needs a count of at least 2.
void SetChildActive(engine::GameObject* o, int index, bool active) {
    if (o && o->transform()->childCount() > index) o->transform()->GetChild(index)->gameObject()->SetActive(active);
}

}  // namespace

void animBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    switch (currentAnimation) {
        case 2:
            // The mark is set before the request goes out, so a later exit that finds it set does
            // not ask again.
            if (!flow::menuMarks.weeklyReward) {
                flow::menuMarks.weeklyReward = true;
                flow::Requests::OpenDailyReward().Invoke();
            }
            break;
        case 3:
            flow::menuMarks.isLaunch = false;
            break;
        case 4:
            animator.gameObject()->SetActive(false);
            break;
        case 5:
            if (GameManager* session = GameManager::instance.get()) {
                engine::GameObject* panel = session->LevelFailedPanel.get();
                SetChildActive(panel, 1, false);
                SetChildActive(panel, 0, true);
                session->cancel();
            }
            break;
        default:
            break;
    }
}
