#pragma once
// The failed panel: after a checkpoint it opens on the revive offer (its second child),
// without one on the plain failure view (its first child).
#include "engine/core/Component.h"

class FailPanelLoading : public engine::Behaviour {
public:
    template <typename F> static void Reflect(F&) {}

    void OnEnable() override;
    void OnDisable() override;
};
