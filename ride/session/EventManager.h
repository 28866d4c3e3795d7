#pragma once
// A scene's named events: "credits" goes home; other names do nothing.
#include <string>

#include "engine/core/Component.h"

class EventManager : public engine::Behaviour {
public:
    template <typename F> static void Reflect(F&) {}
    void event(const std::string& name);
};
