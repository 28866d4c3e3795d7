#pragma once
// The consent gather in a services run of its own: analytics collecting (so its events reach
// the log), the start-up's components, one UMP object, the consent stand-in's settings and
// stored state for the run, and the routine a caller hands in, counting its runs.
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "sdk/consent/ConsentForm.h"
#include "startup/StartupModule.h"
#include "startup/UMP.h"
#include "tests/services/ServiceWorld.h"

namespace startuptest {

inline engine::Routine CountRun(int* runs) {
    ++*runs;
    co_return;
}

class ConsentWorld {
public:
    ConsentWorld() {
        RegisterStartupComponents();
        UMP::ResetStatics();
    }
    ~ConsentWorld() { UMP::ResetStatics(); }

    void Stored(const std::string& json) {
        std::filesystem::create_directories(world.folder / "sdk");
        testsupport::WriteFile(world.folder / "sdk/consent-state.json", json);
    }
    // Analytics on and the UMP component placed (after the settings are written).
    UMP* Start() {
        world.Service();
        Base::FirebaseManager::AnalyticStatus = Base::FirebaseStatus::Initialized;
        return engine::GameObject::Create("UMP")->AddComponent<UMP>();
    }
    OnceRoutine::Make Counted() {
        return [this] { return CountRun(&runs); };
    }
    // The consent events that reached analytics, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& e : world.Events())
            if (e.rfind("ump_", 0) == 0) out.push_back(e);
        return out;
    }
    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    // Presses a button of the consent form on screen.
    static bool Press(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("ConsentForm");
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        if (!t) return false;
        engine::EventSystem::Click(t->gameObject());
        return true;
    }

    servicetest::ServiceWorld world;
    int runs = 0;
};

}  // namespace startuptest
