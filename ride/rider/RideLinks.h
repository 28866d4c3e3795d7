#pragma once
// The rider's reach into level props by their registered type names ("torque",
// "TNTScripts"), so the rider code needs no prop headers; and the camera shake.
#include <string_view>

#include "engine/core/GameObject.h"

namespace ride_links {

// The first component on the object registered under this type name; null if none.
engine::Component* FindByType(engine::GameObject* object, std::string_view typeName);
// Enables or disables that component; false when the object has none.
bool EnableByType(engine::GameObject* object, std::string_view typeName, bool enabled);
// Sets a reflected bool field of that component; false when there is no such component or field.
bool SetFlag(engine::GameObject* object, std::string_view typeName, std::string_view field, bool value);
// Enables the object's animator (if it has one); true when it had one.
bool EnableAnimator(engine::GameObject* object);
// Enables the object's animator and plays one of its states; false when it has no animator.
bool PlayAnimator(engine::GameObject* object, std::string_view state);
// One shake of the main camera (see CameraShaker).
void ShakeCamera(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);

}  // namespace ride_links
