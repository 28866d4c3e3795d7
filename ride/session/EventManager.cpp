/*
 * Passes the "credits" event on to the session's Home action.
 */
#include "ride/session/EventManager.h"

#include "ride/session/GameManager.h"

void EventManager::event(const std::string& name) {
    if (name == "credits")
        if (GameManager* session = GameManager::instance) session->Buttonsargs("Home");
}
