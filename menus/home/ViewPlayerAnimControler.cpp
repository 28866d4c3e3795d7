/*
 * Each frame copies the shop popup's state and the pose number into the animator; without a live
 * menu or an animator it changes nothing.
 */
#include "menus/home/ViewPlayerAnimControler.h"

#include "engine/anim/Animator.h"
#include "menus/home/MainMenu.h"

void ViewPlayerAnimControler::Start() { anim = gameObject()->GetComponent<engine::Animator>(); }

void ViewPlayerAnimControler::Update() {
    MainMenu* menu = MainMenu::Instance;
    if (!menu || !anim) return;
    anim->SetBool("isIdle", !(menu->garagePanel && menu->garagePanel->activeSelf()));
    anim->SetInteger("number", number);
}
