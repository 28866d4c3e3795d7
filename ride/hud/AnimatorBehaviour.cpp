/*
 * Leaving a state whose animname is "launch" sets menuMarks.isLaunch; other names do nothing.
 */
#include "ride/hud/AnimatorBehaviour.h"

#include "flow/SceneFlow.h"

void AnimatorBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (animname == "launch") flow::menuMarks.isLaunch = true;
}
