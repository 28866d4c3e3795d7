/*
 * Raises the menu's launch flag when a state named "launch" ends.
 */
#include "ride/AnimatorBehaviour.h"

#include "menus/MainMenu.h"

void AnimatorBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (animname == "launch") MainMenu::isLaunch = true;
}
