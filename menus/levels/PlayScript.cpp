/*
 * Turns a pointer release into a level selection. Update lets one marker per frame call Pick,
 * which finds the level through PickLevel's ray, stores it in MainMenu::CurrentLevel and has the
 * live map repaint. The picking is static and works from the object hit, so it does not matter
 * which marker runs it.
 */
#include "menus/levels/PlayScript.h"

#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "flow/RideOutcome.h"
#include "menus/home/MainMenu.h"
#include "menus/levels/LevelSelectControler.h"

std::optional<int> PlayScript::PickLevel(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, engine::Mathf::Infinity, hit)) return std::nullopt;
    engine::GameObject* go = hit.gameObject();
    // The ray's hit alone decides: if it has another tag, nothing behind it is tried.
    if (!go || go->tag != kMarkerTag) return std::nullopt;
    int level = 0;
    const std::string& name = go->name;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
    // The whole name must be a number: "12" gives 12, while "12a", an empty name or a number too
    // large for int gives none.
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return level;
}

bool PlayScript::Pick(engine::Vector2 screen) {
    const std::optional<int> level = PickLevel(screen);
    if (!level) return false;
    // Stored before CheckMater runs, since that reads it to place the selected mark.
    MainMenu::CurrentLevel = *level;
    if (LevelSelectControler::intance) LevelSelectControler::intance->CheckMater();
    flow::ride.stars = 3;
    if (MainMenu::Instance && MainMenu::Instance->buttonsounds) MainMenu::Instance->buttonsounds->Play();
    return true;
}

void PlayScript::Start() {
    if (numberLevel) numberLevel->name = gameObject()->name;
    if (textLevel) textLevel->SetText(gameObject()->name);
}

void PlayScript::Update() {
    // Every marker would run the same pick; the first one in the frame does it for all.
    static const engine::Engine* lastEngine = nullptr;
    static std::uint64_t lastFrame = 0;
    if (!engine::Input::GetMouseButtonUp(0)) return;
    const engine::Engine* running = &engine::Engine::Current();
    const std::uint64_t frame = engine::Time::frameCount();
    // Both values are shared by all markers. The engine is compared as well as the frame, because
    // another engine instance may reach the same frame count.
    if (running == lastEngine && frame == lastFrame) return;
    lastEngine = running;
    lastFrame = frame;
    Pick(engine::Input::mousePosition());
}
