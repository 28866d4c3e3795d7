/*
 * Routes a matching scene event through the session's button dispatcher; without a live session it
 * is dropped.
 */
#include "ride/EventManager.h"

#include "ride/GameManager.h"

void EventManager::event(const std::string& name) {
    if (name == "credits")
        if (GameManager* session = GameManager::instance) session->Buttonsargs("Home");
}
