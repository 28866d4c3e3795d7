#pragma once
// Initialises the Facebook SDK at start, unless it is initialised already.
#include "engine/core/Component.h"

class FacebookSDKHelper : public engine::Behaviour {
public:
    void Start() override;
};
