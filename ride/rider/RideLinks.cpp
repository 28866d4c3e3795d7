/*
 * Finds a component by its registered type name and switches it, or writes one of its fields
 * through reflection. The animator and camera helpers give trigger code the same short,
 * null-tolerant calls.
 */
#include "ride/rider/RideLinks.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "ride/camera/CameraShaker.h"

namespace ride_links {

engine::Component* FindByType(engine::GameObject* object, std::string_view typeName) {
    if (!object) return nullptr;
    // Components that are no longer alive are passed over, so a destroyed one is not switched by
    // mistake.
    for (auto& c : object->components())
        if (c->alive() && engine::ComponentRegistry::NameOf(*c) == typeName) return c.get();
    return nullptr;
}

bool EnableByType(engine::GameObject* object, std::string_view typeName, bool enabled) {
    engine::Component* c = FindByType(object, typeName);
    if (c) c->SetEnabled(enabled);
    return c != nullptr;
}

bool SetFlag(engine::GameObject* object, std::string_view typeName, std::string_view field, bool value) {
    engine::Component* c = FindByType(object, typeName);
    const engine::ComponentType* type = c ? engine::ComponentRegistry::Find(*c) : nullptr;
    if (!type || !type->fields) return false;
    for (const engine::FieldInfo& f : *type->fields) {
        if (f.name != field) continue;
        // The value goes through the field's own JSON reader, so the result is that reader's
        // success. A missing component or field table returns false silently; only an unknown
        // field name is logged.
        engine::ReadContext ctx("rider trigger");
        return f.read(c, engine::Json(value), ctx);
    }
    engine::Log::Warning("BodyTrigger: " + std::string(typeName) + " has no field " + std::string(field));
    return false;
}

bool EnableAnimator(engine::GameObject* object) {
    return EnableByType(object, "Animator", true);
}

bool PlayAnimator(engine::GameObject* object, std::string_view state) {
    auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return false;
    // Enabled first, so that the state is started on a running animator.
    animator->SetEnabled(true);
    animator->Play(state);
    return true;
}

void ShakeCamera(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    CameraShaker::ShakeOnce(magnitude, roughness, fadeInSeconds, fadeOutSeconds);
}

}  // namespace ride_links
