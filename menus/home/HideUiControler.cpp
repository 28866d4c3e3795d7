/*
 * One flag drives both loops and flips only after them, so the images and the objects change
 * together.
 */
#include "menus/home/HideUiControler.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"

void HideUiControler::Update() {
    if (engine::Input::GetKeyDown("p")) HideUIView();
}

void HideUiControler::HideUIView() {
    for (auto& i : image)
        if (i) i->SetColor(hide ? colorHide : colorShow);
    for (auto& o : obj)
        if (o) o->SetActive(!hide);
    hide = !hide;
}
